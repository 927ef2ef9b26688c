// Fixed-size global arrays whose every index is checked: a read outside the
// array gives 0 (or the empty text) and a write outside it is dropped. Both go
// through a scratch element that is reset on each out-of-range access.
// An array is empty until Allocate, which takes effect once.
#pragma once
#include <cstddef>
#include <vector>

template <class T>
class GArray {
  public:
    void Allocate(int n) {
        if (allocated_ || n < 0) return;
        allocated_ = true;
        data_.assign(static_cast<size_t>(n), T{});
    }
    bool Allocated() const { return allocated_; }
    int Size() const { return static_cast<int>(data_.size()); }

    T& operator[](int i) {
        if (static_cast<unsigned>(i) < data_.size()) return data_[static_cast<size_t>(i)];
        scratch_ = T{};
        return scratch_;
    }
    T& operator()(int i) { return (*this)[i]; }
    T Get(int i) const {
        return static_cast<unsigned>(i) < data_.size() ? data_[static_cast<size_t>(i)] : T{};
    }

    // Every element back to 0 (or empty), keeping the size.
    void Clear() { data_.assign(data_.size(), T{}); }
    T* Data() { return data_.data(); }
    const T* Data() const { return data_.data(); }

  private:
    std::vector<T> data_;
    T scratch_{};
    bool allocated_ = false;
};

// Two indices [a, b], stored with b varying fastest (position a * sizeB + b).
// Each index is checked on its own, so [0, sizeB] never reaches [1, 0].
template <class T>
class GArray2 {
  public:
    void Allocate(int a, int b) {
        if (allocated_ || a < 0 || b < 0) return;
        allocated_ = true;
        sizeA_ = a;
        sizeB_ = b;
        data_.assign(static_cast<size_t>(a) * static_cast<size_t>(b), T{});
    }
    bool Allocated() const { return allocated_; }
    int SizeA() const { return sizeA_; }
    int SizeB() const { return sizeB_; }
    int Size() const { return static_cast<int>(data_.size()); }

    T& operator()(int a, int b) {
        const ptrdiff_t at = At(a, b);
        if (at >= 0) return data_[static_cast<size_t>(at)];
        scratch_ = T{};
        return scratch_;
    }
    T Get(int a, int b) const {
        const ptrdiff_t at = At(a, b);
        return at >= 0 ? data_[static_cast<size_t>(at)] : T{};
    }

    void Clear() { data_.assign(data_.size(), T{}); }
    T* Data() { return data_.data(); }
    const T* Data() const { return data_.data(); }

  private:
    // The element's position, or -1 when either index is outside.
    ptrdiff_t At(int a, int b) const {
        if (static_cast<unsigned>(a) >= static_cast<unsigned>(sizeA_) ||
            static_cast<unsigned>(b) >= static_cast<unsigned>(sizeB_))
            return -1;
        return static_cast<ptrdiff_t>(a) * sizeB_ + b;
    }

    std::vector<T> data_;
    T scratch_{};
    int sizeA_ = 0, sizeB_ = 0;
    bool allocated_ = false;
};
