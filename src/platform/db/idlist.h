#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

// The ids of a set in its order. A list of every item of years of business holds
// millions of them: they are kept in four bytes each while they fit, in blocks, so that
// a growing list is never copied whole.
class IdList {
  public:
    std::size_t size() const { return wide_ ? wideIds_.size() : narrowIds_.size(); }
    bool empty() const { return size() == 0; }
    qint64 at(std::size_t i) const { return wide_ ? wideIds_.at(i) : qint64(narrowIds_.at(i)); }

    void append(const std::vector<qint64>& ids) {
        if (!wide_) {
            for (const qint64 id : ids) {
                if (id < 0 || id > qint64(std::numeric_limits<quint32>::max())) {
                    widen();
                    break;
                }
            }
        }
        for (const qint64 id : ids) {
            if (wide_)
                wideIds_.push_back(id);
            else
                narrowIds_.push_back(quint32(id));
        }
    }
    // Removes the ids at [first, last).
    void erase(std::size_t first, std::size_t last) {
        if (wide_)
            wideIds_.erase(first, last);
        else
            narrowIds_.erase(first, last);
    }
    void clear() {
        narrowIds_ = {};
        wideIds_ = {};
        wide_ = false;
    }
    void swap(IdList& other) noexcept {
        narrowIds_.swap(other.narrowIds_);
        wideIds_.swap(other.wideIds_);
        std::swap(wide_, other.wide_);
    }

  private:
    // Values in blocks of a fixed size.
    template <typename T>
    class Blocks {
      public:
        static constexpr std::size_t kBlock = 1 << 16;
        std::size_t size() const { return size_; }
        T at(std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
        void push_back(T value) {
            if (size_ % kBlock == 0) {
                blocks_.emplace_back();
                blocks_.back().reserve(kBlock);
            }
            blocks_.back().push_back(value);
            ++size_;
        }
        // Rows leave a list seldom: the blocks are built again without them.
        void erase(std::size_t first, std::size_t last) {
            Blocks kept;
            for (std::size_t i = 0; i < size_; ++i)
                if (i < first || i >= last) kept.push_back(at(i));
            swap(kept);
        }
        void swap(Blocks& other) noexcept {
            blocks_.swap(other.blocks_);
            std::swap(size_, other.size_);
        }

      private:
        std::vector<std::vector<T>> blocks_;
        std::size_t size_ = 0;
    };

    void widen() {
        for (std::size_t i = 0; i < narrowIds_.size(); ++i) wideIds_.push_back(narrowIds_.at(i));
        narrowIds_ = {};
        wide_ = true;
    }

    Blocks<quint32> narrowIds_;
    Blocks<qint64> wideIds_;
    bool wide_ = false;
};

// Which ids a list holds, for testing ids one by one against millions of them: a bit
// for each id of their span where the span is not much wider than the list, their sorted
// copy otherwise.
class IdSet {
  public:
    explicit IdSet(const IdList& ids) : size_(ids.size()) {
        if (ids.empty()) return;
        qint64 low = ids.at(0), high = low;
        for (std::size_t i = 1; i < ids.size(); ++i) {
            low = std::min(low, ids.at(i));
            high = std::max(high, ids.at(i));
        }
        const quint64 span = quint64(high - low) + 1;
        if (span / 64 <= ids.size()) {
            first_ = low;
            bits_.assign(std::size_t(span / 64 + 1), 0);
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const quint64 bit = quint64(ids.at(i) - low);
                bits_[bit / 64] |= quint64(1) << (bit % 64);
            }
            return;
        }
        sorted_.reserve(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) sorted_.push_back(ids.at(i));
        std::sort(sorted_.begin(), sorted_.end());
    }
    bool contains(qint64 id) const {
        if (sorted_.empty()) {
            if (id < first_) return false;
            const quint64 bit = quint64(id - first_);
            return bit / 64 < bits_.size() && (bits_[bit / 64] >> (bit % 64) & 1) != 0;
        }
        return std::binary_search(sorted_.begin(), sorted_.end(), id);
    }
    // The number of ids held.
    std::size_t size() const { return size_; }

  private:
    std::size_t size_;
    qint64 first_ = 0;
    std::vector<quint64> bits_;
    std::vector<qint64> sorted_;
};
