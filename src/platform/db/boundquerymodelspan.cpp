#include <algorithm>

#include "platform/db/boundquerymodel.h"

BoundQueryModel::IdSpan BoundQueryModel::idSpan(int first, int count) const {
    IdSpan span;
    if (whole_ || first < 0) return span;
    const std::size_t last = std::min(ids_.size(), std::size_t(first) + std::size_t(count));
    if (std::size_t(first) >= last) return span;
    span.ids.reserve(last - std::size_t(first));
    for (std::size_t i = std::size_t(first); i < last; ++i) span.ids.push_back(ids_.at(i));
    // The grid keeps a few pages: fewer than a long span's places. A row it found gone
    // is listed empty.
    for (auto row = read_.cbegin(); row != read_.cend(); ++row)
        if (row.key() >= first && std::size_t(row.key()) < last)
            span.listed.insert(row.key(), row.value());
    return span;
}

int BoundQueryModel::knownRowOfId(qint64 id, int from) const {
    if (whole_) return -1;
    for (std::size_t i = std::size_t(std::max(from, 0)); i < ids_.size(); ++i)
        if (ids_.at(i) == id) return int(i);
    return -1;
}
