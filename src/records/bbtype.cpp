#include "records/bbtype.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/system.h"

int TBBType::Add(const plat::ListRef& list) {
    _list = list;
    _link = list ? list->AddLast(shared_from_this()) : nullptr;
    return 0;
}

namespace {

// Moving a node is only defined for another record of the same list while
// both are in it.
bool CanMoveBeside(const TBBType& self, const std::shared_ptr<TBBType>& t) {
    return t && t.get() != &self && self._link && t->_link && t->_list == self._list && self._link->value &&
           t->_link->value;
}

}  // namespace

int TBBType::InsertBefore(const std::shared_ptr<TBBType>& t) {
    if (!CanMoveBeside(*this, t)) return 0;
    plat::List::RemoveNode(_link);
    _link = plat::List::InsertBeforeNode(shared_from_this(), t->_link);
    return 0;
}

int TBBType::InsertAfter(const std::shared_ptr<TBBType>& t) {
    if (!CanMoveBeside(*this, t)) return 0;
    plat::List::RemoveNode(_link);
    _link = plat::List::InsertAfterNode(shared_from_this(), t->_link);
    return 0;
}

int TBBType::Remove() {
    if (_list) _list->Remove(shared_from_this());
    return 0;
}

int InitRecordBase() {
    static bool done = false;
    if (done) return 0;
    done = true;
    plat::StartServices();
    // No run-time type registry: nothing ever looks a type up.
    return 0;
}

int DeleteFirst(const std::shared_ptr<TBBType>& t) {
    if (!t || !t->_list) return 0;
    if (auto first = plat::Downcast<TBBType>(t->_list->First())) first->Remove();
    return 0;
}

int DeleteLast(const std::shared_ptr<TBBType>& t) {
    if (!t || !t->_list) return 0;
    if (auto last = plat::Downcast<TBBType>(t->_list->Last())) last->Remove();
    return 0;
}

int DeleteEach(const std::shared_ptr<TBBType>& t) {
    if (!t || !t->_list) return 0;
    t->_list->Clear();
    return 0;
}

namespace {

constexpr int kMaxHandles = (1 << 28) - 1;

struct HandleTable {
    std::vector<plat::ObjRef> byHandle{nullptr};  // slot 0 is none
    std::unordered_map<const plat::Object*, int> byObject;
};

HandleTable& Table() {
    static HandleTable* t = new HandleTable;  // lives for the whole run
    return *t;
}

}  // namespace

plat::ObjRef HandleToObject(const plat::ObjRef& obj) {
    return obj;
}

int HandleFromObject(const plat::ObjRef& object) {
    plat::ObjRef obj = HandleToObject(object);
    if (!obj) return 0;
    HandleTable& t = Table();
    auto it = t.byObject.find(obj.get());
    if (it != t.byObject.end()) return it->second;
    int h = static_cast<int>(t.byHandle.size());
    if (h > kMaxHandles) return 0;  // the table is full: the object gets none
    t.byHandle.push_back(obj);
    t.byObject.emplace(obj.get(), h);
    return h;
}

plat::ObjRef ObjectFromHandle(int handle) {
    HandleTable& t = Table();
    if (handle <= 0 || static_cast<size_t>(handle) >= t.byHandle.size()) return nullptr;
    return t.byHandle[handle];
}

int ReadInt32(const plat::StreamRef& stream) {
    // Byte by byte, so that a short tail still gives its bytes as the low
    // ones (with 0 above them) rather than nothing.
    uint32_t v = 0;
    for (int i = 0; i < 4 && stream && !plat::Eof(stream); ++i)
        v |= static_cast<uint32_t>(plat::ReadByte(stream) & 0xFF) << (8 * i);
    return static_cast<int32_t>(v);
}

std::string ReadString(const plat::StreamRef& stream) {
    if (!stream) return "";
    int n = ReadInt32(stream);
    if (n <= 0 || n >= (1 << 20)) return "";
    std::string s(static_cast<size_t>(n), '\0');
    // Bytes past the end of the file stay 0.
    for (int i = 0; i < n && !plat::Eof(stream); ++i) s[i] = static_cast<char>(plat::ReadByte(stream));
    return s;
}
