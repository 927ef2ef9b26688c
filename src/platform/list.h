// The platform's doubly linked list: a ring of nodes with one head node.
//
// The game removes records while it walks their list and keeps using records
// (and their nodes) after removal, so the exact node behaviour matters:
//  - removing a node clears its value and unlinks it, but the removed
//    ("detached") node keeps its own next and previous references;
//  - a walk moves on to the next node before it runs its body, so the body
//    may remove the current record, and a record removed right after the
//    current one is met as an empty value (the walk variable becomes null).
// Nodes are shared: a detached node stays valid while a record's link or a
// walk refers to it, and the nodes it leads to stay valid with it.
#pragma once
#include <memory>

#include "platform/object.h"

namespace plat {

struct ListNode;
using NodeRef = std::shared_ptr<ListNode>;

struct ListNode {
    ObjRef value;  // null once removed (and for the head)
    NodeRef next;  // strong: a detached node keeps what follows alive
    std::weak_ptr<ListNode> prev;
    bool isHead = false;  // the head node stands for "itself" as its value
};

class List {
  public:
    List() : head_(std::make_shared<ListNode>()) {
        head_->isHead = true;
        head_->next = head_;
        head_->prev = head_;
    }
    ~List() {
        // Break the ring of strong next references so the nodes can go.
        NodeRef n = head_->next;
        head_->next.reset();
        while (n && !n->isHead) {
            NodeRef after = std::move(n->next);
            n->value.reset();
            n = std::move(after);
        }
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    const NodeRef& Head() const { return head_; }
    bool IsEmpty() const { return head_->next == head_; }

    // Appends at the end (directly before the head); returns the new node.
    NodeRef AddLast(ObjRef v) { return InsertBeforeNode(std::move(v), head_); }

    // New node holding v directly before s.
    static NodeRef InsertBeforeNode(ObjRef v, const NodeRef& s) {
        auto n = std::make_shared<ListNode>();
        n->value = std::move(v);
        NodeRef before = s->prev.lock();
        n->next = s;
        n->prev = before;
        if (before) before->next = n;
        s->prev = n;
        return n;
    }
    // New node holding v directly after p.
    static NodeRef InsertAfterNode(ObjRef v, const NodeRef& p) {
        auto n = std::make_shared<ListNode>();
        n->value = std::move(v);
        NodeRef after = p->next;
        n->prev = p;
        n->next = after;
        if (after) after->prev = n;
        p->next = n;
        return n;
    }

    // Clears the node's value and unlinks it from its neighbours; the node's
    // own references stay as they were.
    static void RemoveNode(const NodeRef& n) {
        if (!n || n->isHead) return;
        n->value.reset();
        NodeRef after = n->next;
        NodeRef before = n->prev.lock();
        if (after) after->prev = before;
        if (before) before->next = after;
    }

    // Removes the first node holding this very object; true when one was found.
    bool Remove(const ObjRef& v) {
        if (!v) return false;
        for (NodeRef n = head_->next; n && !n->isHead; n = n->next) {
            if (n->value == v) {
                RemoveNode(n);
                return true;
            }
        }
        return false;
    }

    ObjRef First() const { return head_->next->isHead ? nullptr : head_->next->value; }
    ObjRef Last() const {
        NodeRef p = head_->prev.lock();
        return (!p || p->isHead) ? nullptr : p->value;
    }

    void Clear() {
        while (!head_->next->isHead) RemoveNode(head_->next);
    }

    int Count() const {
        int c = 0;
        for (NodeRef n = head_->next; n && !n->isHead; n = n->next) ++c;
        return c;
    }

    // Next and previous node of n, or null when that is the head.
    static NodeRef NextNode(const NodeRef& n) {
        if (!n || !n->next || n->next->isHead) return nullptr;
        return n->next;
    }
    static NodeRef PrevNode(const NodeRef& n) {
        if (!n) return nullptr;
        NodeRef p = n->prev.lock();
        if (!p || p->isHead) return nullptr;
        return p;
    }

  private:
    NodeRef head_;
};

using ListRef = std::shared_ptr<List>;

// The game's loop over the objects of type T in a list:
//   for (plat::Walk w(list); w.Next(Enemy);) { ... }
// Next takes the held node's value, moves on first, downcasts the value to T
// and stores it in the walk variable; a value that is null or of another type
// is stored as null and skipped. When the walk ends the variable keeps the
// last value stored (unchanged for an empty list).
class Walk {
  public:
    explicit Walk(const ListRef& l) : node_(l ? l->Head()->next : nullptr) {}
    explicit Walk(const List& l) : node_(l.Head()->next) {}

    template <class T>
    bool Next(std::shared_ptr<T>& var) {
        while (node_ && !node_->isHead) {
            ObjRef v = node_->value;
            node_ = node_->next;
            var = Downcast<T>(v);
            if (var) return true;
        }
        return false;
    }

  private:
    NodeRef node_;
};

}  // namespace plat
