// The handle table: numbering, identity, lookup by kind.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/gfx.h"
#include "records/bbtype.h"

namespace {

// Checks the table that gives shared objects integer handles and finds them again by number, alone
// or with the expected kind. The table outlives each test, so numbers run on from one to the next,
// and the tests after the first compare with a handle they have just obtained instead of fixed
// values.
struct Thing : plat::Object {};

// Must stay the first test of this file: nothing is registered before it.
TEST(Handles, FirstRegistrationsNumberFromOne) {
    ASSERT_EQ(ObjectFromHandle(1), nullptr);
    EXPECT_EQ(HandleFromObject(nullptr), 0);  // uses no number
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    EXPECT_EQ(HandleFromObject(a), 1);
    EXPECT_EQ(HandleFromObject(b), 2);
    EXPECT_EQ(HandleFromObject(a), 1);
    EXPECT_EQ(ObjectFromHandle(1), a);
    EXPECT_EQ(ObjectFromHandle(2), b);
    // Gets 3 because neither the null nor the second request for a used up a number.
    EXPECT_EQ(HandleFromObject(std::make_shared<Thing>()), 3);
}

TEST(Handles, SameObjectSameHandleAndNewObjectsCountOn) {
    auto a = std::make_shared<Thing>();
    int h = HandleFromObject(a);
    EXPECT_GT(h, 0);
    EXPECT_EQ(HandleFromObject(nullptr), 0);
    EXPECT_EQ(HandleFromObject(a), h);
    EXPECT_EQ(HandleFromObject(std::make_shared<Thing>()), h + 1);
}

TEST(Handles, UnknownHandlesResolveToNone) {
    // The newest handle is the highest one given out, so last + 1 is the nearest number still
    // unused.
    int last = HandleFromObject(std::make_shared<Thing>());
    for (int h : {0, -1, -2147483647 - 1, last + 1, last + 1000, 2147483647}) {
        EXPECT_EQ(ObjectFromHandle(h), nullptr) << h;
    }
}

TEST(Handles, TableKeepsObjectsAlive) {
    std::weak_ptr<Thing> weak;
    int h;
    {
        auto a = std::make_shared<Thing>();
        weak = a;
        h = HandleFromObject(a);
    }
    // The block's shared_ptr is gone and weak owns nothing, so the object lives on only through
    // the table's own reference.
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(ObjectFromHandle(h), weak.lock());
}

TEST(Handles, LookupByKind) {
    auto img = std::make_shared<plat::Image>();
    int h = HandleFromObject(img);
    EXPECT_EQ(FromHandle<plat::Image>(h), img);
    // The handle is valid but its object is an Image, so asking for another kind gives null, not a
    // wrongly typed pointer.
    EXPECT_EQ(FromHandle<plat::Channel>(h), nullptr);
    EXPECT_EQ(FromHandle<plat::Image>(0), nullptr);
}

TEST(Handles, PassThrough) {
    auto a = std::make_shared<Thing>();
    EXPECT_EQ(HandleToObject(a), a);
    EXPECT_EQ(HandleToObject(nullptr), nullptr);
}

}  // namespace
