#pragma once

#include <QtGlobal>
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
