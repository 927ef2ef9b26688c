// The list ring, the walk that moves on before its body, and the record types.
#include "records/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/list.h"
#include "records/bbtype.h"

namespace {

// Checks the circular linked list and the game records kept on it: node links, removal, typed
// walks, neighbours, moves and bulk deletion. Plain lists hold Val and Other objects, while the
// record tests work on global lists that the fixture empties before each test. MakeEnemy numbers a
// record through its x, so a list's order can be compared as a vector of ints. The walk tests use
// the global Enemy as their walk variable and read it after the loop, because what a walk leaves
// there is part of what is checked.
struct Val : plat::Object {
    explicit Val(int v) : v(v) {}
    int v;
};
struct Other : plat::Object {};

// Values of a list from first to last, as ints (-1 for a value that is no Val).
std::vector<int> Values(const plat::List& l) {
    std::vector<int> out;
    // Follows the raw next links up to the head node, so a value of another type shows up as -1
    // instead of being skipped as a typed walk would.
    for (plat::NodeRef n = l.Head()->next; !n->isHead; n = n->next) {
        auto v = plat::Downcast<Val>(n->value);
        out.push_back(v ? v->v : -1);
    }
    return out;
}

// Record lists are global: each test starts from empty lists.
class RecordLists : public ::testing::Test {
  protected:
    void SetUp() override {
        for (plat::ListRef* l : {&Enemies_list, &Items_list, &Traps_list, &Weapons_list, &statuses_list,
                                 &Players_list, &ExitDoors_list, &Games_list, &BackDrops_list, &Frag_list}) {
            // Must come before Clear, which goes through the list reference.
            EnsureList(*l);
            (*l)->Clear();
        }
        // A walk over an empty list leaves its variable alone, so an enemy from an earlier test
        // would otherwise still be here.
        Enemy.reset();
    }
    // The enemies in list order, by their x.
    static std::vector<int> EnemyXs() {
        std::vector<int> xs;
        // A local walk variable, so that calling this between a walk and a check of Enemy does not
        // change Enemy.
        std::shared_ptr<bbEnemies> e;
        for (plat::Walk w(Enemies_list); w.Next(e);) xs.push_back(e->x);
        return xs;
    }
    // New already appends the record to Enemies_list, so a caller that only wants the list to grow
    // can drop the result.
    static std::shared_ptr<bbEnemies> MakeEnemy(int x) {
        auto e = bbEnemies::New();
        e->x = x;
        return e;
    }
};

TEST(List, RingOperations) {
    plat::List l;
    EXPECT_TRUE(l.IsEmpty());
    // An empty ring is the head linked to itself in both directions. The back link has to be
    // locked before use.
    EXPECT_EQ(l.Head()->next, l.Head());
    EXPECT_EQ(l.Head()->prev.lock(), l.Head());
    EXPECT_EQ(l.First(), nullptr);
    EXPECT_EQ(l.Last(), nullptr);

    auto a = std::make_shared<Val>(1), b = std::make_shared<Val>(2), c = std::make_shared<Val>(3);
    plat::NodeRef na = l.AddLast(a);
    plat::NodeRef nc = l.AddLast(c);
    plat::List::InsertBeforeNode(b, nc);
    EXPECT_EQ(Values(l), (std::vector<int>{1, 2, 3}));
    plat::List::InsertAfterNode(std::make_shared<Val>(4), na);
    EXPECT_EQ(Values(l), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(l.First(), a);
    EXPECT_EQ(l.Last(), c);
    // The ring neighbour here is the head, which is reported as null and not handed out as a node.
    EXPECT_EQ(plat::List::PrevNode(na), nullptr);
    EXPECT_EQ(plat::List::NextNode(nc), nullptr);

    // Removal by value finds only that very object.
    EXPECT_FALSE(l.Remove(std::make_shared<Val>(2)));
    EXPECT_TRUE(l.Remove(b));
    EXPECT_FALSE(l.Remove(b));
    EXPECT_EQ(Values(l), (std::vector<int>{1, 4, 3}));

    l.Clear();
    EXPECT_TRUE(l.IsEmpty());
    // The test's own reference keeps the node alive after Clear, which has emptied its value.
    EXPECT_EQ(na->value, nullptr);
}

TEST(List, DetachedNodeKeepsItsLinks) {
    plat::List l;
    l.AddLast(std::make_shared<Val>(1));
    plat::NodeRef nb = l.AddLast(std::make_shared<Val>(2));
    plat::NodeRef nc = l.AddLast(std::make_shared<Val>(3));
    plat::NodeRef na = nb->prev.lock();
    plat::List::RemoveNode(nb);
    EXPECT_EQ(nb->value, nullptr);
    // Removal joins a and c to each other but leaves b's own two links as they were, so code
    // standing on b can still move on.
    EXPECT_EQ(nb->next, nc);
    EXPECT_EQ(nb->prev.lock(), na);
    EXPECT_EQ(na->next, nc);
    EXPECT_EQ(nc->prev.lock(), na);
    // Removing c too leaves b pointing at c, which still leads to the head.
    plat::List::RemoveNode(nc);
    EXPECT_EQ(nb->next, nc);
    EXPECT_TRUE(nc->next->isHead);
    EXPECT_EQ(Values(l), (std::vector<int>{1}));
}

TEST(List, WalkSkipsOtherTypesAndKeepsVariableOnEmpty) {
    plat::List l;
    l.AddLast(std::make_shared<Val>(1));
    l.AddLast(std::make_shared<Other>());
    l.AddLast(std::make_shared<Val>(3));
    std::vector<int> seen;
    std::shared_ptr<Val> v;
    for (plat::Walk w(l); w.Next(v);) seen.push_back(v->v);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    ASSERT_TRUE(v);
    // Reaching the head ends the walk without a write, so the variable keeps the last match.
    EXPECT_EQ(v->v, 3);

    plat::List empty;
    auto keep = std::make_shared<Val>(9);
    v = keep;
    int bodies = 0;
    for (plat::Walk w(empty); w.Next(v);) ++bodies;
    EXPECT_EQ(bodies, 0);
    EXPECT_EQ(v, keep);
}

TEST_F(RecordLists, NewRecordsAreZeroedAndInCreationOrder) {
    auto a = MakeEnemy(1), b = MakeEnemy(2), c = MakeEnemy(3);
    EXPECT_EQ(EnemyXs(), (std::vector<int>{1, 2, 3}));
    b->Remove();
    EXPECT_EQ(EnemyXs(), (std::vector<int>{1, 3}));
    // A new record goes to the end, not into the gap that b left.
    MakeEnemy(4);
    EXPECT_EQ(EnemyXs(), (std::vector<int>{1, 3, 4}));

    auto e = bbEnemies::New();
    EXPECT_EQ(Enemies_list->Last(), e);
    EXPECT_EQ(e->_list, Enemies_list);
    EXPECT_EQ(e->_link->value, e);
    const int* f = &e->x;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(f[i], 0) << "enemy field " << i;
    auto t = bbTraps::New();
    EXPECT_EQ(t->State, TrapState::TrapIdle);
    EXPECT_EQ(t->MapY, 0);
    auto g = bbGames::New();
    EXPECT_EQ(g->State, 0);
    EXPECT_EQ(g->Stage, 0);
    auto d = bbExitDoors::New();
    EXPECT_EQ(d->State, ExitDoorState::ExitAbsent);
    EXPECT_EQ(d->Frame, 0);
    auto p = bbPlayers::New();
    EXPECT_EQ(p->Action, PlayerAction::OnFoot);
    EXPECT_EQ(p->DyingCounter, 0);
    auto fr = bbFrag::New();
    EXPECT_EQ(fr->xs, 0.0f);
    EXPECT_EQ(fr->b, 0);
    EXPECT_EQ(Frag_list->Count(), 1);
}

TEST_F(RecordLists, RemovedRecordStaysReadable) {
    Enemy = MakeEnemy(7);
    Enemy->Remove();
    plat::NodeRef link = Enemy->_link;
    Enemy->Remove();  // second removal changes nothing
    EXPECT_EQ(Enemy->_link, link);
    EXPECT_EQ(link->value, nullptr);
    // The list reference survives removal; DeleteFirst relies on this when it is given a removed
    // record.
    EXPECT_EQ(Enemy->_list, Enemies_list);
    EXPECT_TRUE(Enemies_list->IsEmpty());
    Enemy->y = 5;
    EXPECT_EQ(Enemy->x, 7);
    EXPECT_EQ(Enemy->y, 5);
}

// A walk over a, b, c with a body given per visited record.
struct WalkCase {
    const char* name;
    // Called with the current record and all three; may remove or append.
    void (*body)(bbEnemies& cur, std::vector<std::shared_ptr<bbEnemies>>& all);
    std::vector<int> bodies;  // x of each record the body ran for
    std::vector<int> left;    // the list afterwards
    int lastX;                // x of the walk variable at the end, 0 for none
};

// The walk settles its next node before the body runs. A removed node met later stores none in the
// variable and its kept link is followed; the head ends the walk and stores nothing.
TEST_F(RecordLists, WalkWithRemovalsAndAppends) {
    const WalkCase cases[] = {
        {"remove current", [](bbEnemies& cur, auto&) { cur.Remove(); }, {1, 2, 3}, {}, 3},
        {"remove next while on a",
         [](bbEnemies& cur, auto& all) {
             // b was already chosen as next. Its emptied node is passed over and its link leads to
             // c, so the body runs for 1 and 3.
             if (cur.x == 1) all[1]->Remove();
         },
         {1, 3},
         {1, 3},
         3},
        {"remove b and c while on a",
         [](bbEnemies& cur, auto& all) {
             // From a the walk meets the emptied b, then the emptied c, then the head. The
             // variable was set to none on the way, hence the final 0.
             if (cur.x == 1) {
                 all[1]->Remove();
                 all[2]->Remove();
             }
         },
         {1},
         {1},
         0},
        {"remove c while on a",
         [](bbEnemies& cur, auto& all) {
             // The step onto b looks ahead only after c has gone and finds the head, so no emptied
             // node is met and the variable stays at 2.
             if (cur.x == 1) all[2]->Remove();
         },
         {1, 2},
         {1, 2},
         2},
        {"remove a while on b",
         [](bbEnemies& cur, auto& all) {
             if (cur.x == 2) all[0]->Remove();
         },
         {1, 2, 3},
         {2, 3},
         3},
        {"append on a",
         [](bbEnemies& cur, auto&) {
             if (cur.x == 1) MakeEnemy(4);
         },
         {1, 2, 3, 4},
         {1, 2, 3, 4},
         4},
        {"append on last",
         [](bbEnemies& cur, auto&) {
             // On c the next node was already the head, so the appended 4 is in the list but is
             // not visited.
             if (cur.x == 3) MakeEnemy(4);
         },
         {1, 2, 3},
         {1, 2, 3, 4},
         3},
    };
    for (const WalkCase& wc : cases) {
        SCOPED_TRACE(wc.name);
        Enemies_list->Clear();
        // The vector keeps removed records alive and gives the bodies fixed places: all[0] has x
        // 1, all[2] has x 3.
        std::vector<std::shared_ptr<bbEnemies>> all = {MakeEnemy(1), MakeEnemy(2), MakeEnemy(3)};
        std::vector<int> bodies;
        for (plat::Walk w(Enemies_list); w.Next(Enemy);) {
            bodies.push_back(Enemy->x);
            wc.body(*Enemy, all);
        }
        EXPECT_EQ(bodies, wc.bodies);
        EXPECT_EQ(EnemyXs(), wc.left);
        EXPECT_EQ(Enemy ? Enemy->x : 0, wc.lastX);
    }
}

TEST_F(RecordLists, WalkVariableIsNoneWhenNextWasRemoved) {
    // The step at which the removed b would come stores none.
    auto a = MakeEnemy(1), b = MakeEnemy(2);
    plat::Walk w(Enemies_list);
    ASSERT_TRUE(w.Next(Enemy));
    b->Remove();
    EXPECT_FALSE(w.Next(Enemy));
    EXPECT_EQ(Enemy, nullptr);
}

TEST_F(RecordLists, AfterAndBefore) {
    auto a = MakeEnemy(1), b = MakeEnemy(2), c = MakeEnemy(3);
    EXPECT_EQ(a->After(), b);
    EXPECT_EQ(c->Before(), b);
    EXPECT_EQ(c->After(), nullptr);
    EXPECT_EQ(a->Before(), nullptr);

    auto g = bbGames::New();
    EXPECT_EQ(g->After(), nullptr);
    EXPECT_EQ(g->Before(), nullptr);

    // A neighbour of another type answers none, even with a record of the
    // same type further on.
    auto x = std::make_shared<Val>(0);
    // The same object goes in twice, giving a, x, b, x, c, so a and c both have a foreign
    // neighbour.
    plat::List::InsertAfterNode(x, a->_link);
    plat::List::InsertBeforeNode(x, c->_link);
    EXPECT_EQ(a->After(), nullptr);
    EXPECT_EQ(c->Before(), nullptr);
    // Each call takes out one node, so two are needed to clear both places.
    Enemies_list->Remove(x);
    Enemies_list->Remove(x);
    EXPECT_EQ(a->After(), b);
    b->Remove();
    EXPECT_EQ(a->After(), c);
}

TEST_F(RecordLists, InsertBeforeAndAfter) {
    auto a = MakeEnemy(1), b = MakeEnemy(2), c = MakeEnemy(3);
    // A move takes the record out of its old place first: 1, 2, 3 becomes 3, 1, 2 with no second
    // entry for c.
    c->InsertBefore(a);
    EXPECT_EQ(EnemyXs(), (std::vector<int>{3, 1, 2}));
    c->InsertAfter(b);
    EXPECT_EQ(EnemyXs(), (std::vector<int>{1, 2, 3}));
    // After moves, the record's link must still name the node that holds it.
    EXPECT_EQ(c->_link->value, c);
    // Cases left open do nothing: itself, a removed record, another list.
    a->InsertAfter(a);
    b->Remove();
    b->InsertAfter(c);
    auto t = bbTraps::New();
    a->InsertAfter(t);
    EXPECT_EQ(EnemyXs(), (std::vector<int>{1, 3}));
}

TEST_F(RecordLists, DeleteFirstLastEach) {
    auto a = MakeEnemy(1), b = MakeEnemy(2), c = MakeEnemy(3);
    a->Remove();
    DeleteFirst(a);  // a names the list though it left it
    EXPECT_EQ(EnemyXs(), (std::vector<int>{3}));
    DeleteLast(c);
    EXPECT_TRUE(Enemies_list->IsEmpty());
    DeleteFirst(c);  // empty list: nothing
    DeleteLast(c);
    DeleteFirst(nullptr);
    DeleteEach(nullptr);
    DeleteEach(std::make_shared<bbEnemies>());  // no list

    a = MakeEnemy(1), b = MakeEnemy(2), c = MakeEnemy(3);
    // The record only serves to name the list: passing the middle one empties all of it.
    DeleteEach(b);
    EXPECT_TRUE(Enemies_list->IsEmpty());
    // Bulk deletion leaves records in the same state as Remove: list and link kept, the node's
    // value empty.
    for (auto& r : {a, b, c}) {
        EXPECT_EQ(r->_list, Enemies_list);
        ASSERT_TRUE(r->_link);
        EXPECT_EQ(r->_link->value, nullptr);
    }
}

TEST(RecordBase, SecondInitDoesNothing) {
    EXPECT_EQ(InitRecordBase(), 0);
    // A repeated call has to give the same 0 as the first.
    EXPECT_EQ(InitRecordBase(), 0);
}

}  // namespace
