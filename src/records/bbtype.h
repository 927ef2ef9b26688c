// The list base of every record type, the once-only record-base initialiser,
// the object-handle table and the length-prefixed text reader.
#pragma once
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/list.h"
#include "platform/object.h"

// Base of the list-backed records: the list the record belongs to and the
// record's own node in it. A removed record keeps both; its node is detached.
struct TBBType : plat::Object, std::enable_shared_from_this<TBBType> {
    plat::ListRef _list;
    plat::NodeRef _link;

    // Joins the end of `list` and keeps the new node.
    int Add(const plat::ListRef& list);
    // Moves this record's node directly before or after t's node (same list).
    int InsertBefore(const std::shared_ptr<TBBType>& t);
    int InsertAfter(const std::shared_ptr<TBBType>& t);
    // Takes the record out of its list by value; _list and _link stay.
    int Remove();
};

int InitRecordBase();

// Remove the first or last record of t's list, or clear the list; t only names
// the list and need not be in it any more.
int DeleteFirst(const std::shared_ptr<TBBType>& t);
int DeleteLast(const std::shared_ptr<TBBType>& t);
int DeleteEach(const std::shared_ptr<TBBType>& t);

// The handle table: positive handles 1, 2, 3... in order of first
// registration (one sequence for every kind of object), 0 for none. Entries
// are never removed, so registered objects live for the run.
int HandleFromObject(const plat::ObjRef& obj);
plat::ObjRef HandleToObject(const plat::ObjRef& obj);
plat::ObjRef ObjectFromHandle(int handle);

// Looks a handle up and takes the object as a T; null for 0, an unknown
// handle or an object of another kind.
template <class T>
std::shared_ptr<T> FromHandle(int handle) {
    return plat::Downcast<T>(ObjectFromHandle(handle));
}

// A 4-byte little-endian integer read byte by byte: 0 at the end of the
// stream, and the bytes there are as the low ones when 1 to 3 are left.
int ReadInt32(const plat::StreamRef& stream);

// A 4-byte length, then that many bytes as characters (bytes past the end of
// the file read as 0); the empty text for a length <= 0 or >= 2^20.
std::string ReadString(const plat::StreamRef& stream);
