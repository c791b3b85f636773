#include "shopdigest.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/sys/shoppaths.h"
#include "rawdatabase.h"
#include "rawstatement.h"

namespace {

// FNV-1a, 64 bits.
class Fnv {
  public:
    // Each byte is XORed in and then multiplied by the 64-bit FNV prime, so the result depends on
    // byte order as well as byte content.
    void add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ULL;
    }
    // The length goes in ahead of the bytes, so "ab" then "c" hashes differently from "a" then
    // "bc".
    void add(const std::string& s) {
        const std::uint64_t n = s.size();
        add(&n, sizeof n);
        add(s.data(), s.size());
    }
    std::uint64_t value() const { return hash_; }

  private:
    // The 64-bit FNV offset basis; a hash that is given nothing returns this value.
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

void ShopDigest::print() {
    const QString file = ShopPaths(QString::fromStdString(folder_)).databaseFile();
    RawDatabase db(QFile::encodeName(file).toStdString());
    Fnv total;
    total.add(std::to_string(db.integer("PRAGMA application_id")));
    total.add(std::to_string(db.integer("PRAGMA user_version")));
    {
        // IFNULL keeps entries without SQL text, such as automatic indexes, in the hash under
        // their type and name alone.
        RawStatement schema(db.handle(),
                            "SELECT type || ' ' || name || ' ' || IFNULL(sql, '') FROM "
                            "sqlite_master ORDER BY type, name");
        while (schema.step()) total.add(schema.text(0));
    }
    std::vector<std::string> tables;
    {
        RawStatement list(db.handle(),
                          "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (list.step()) tables.push_back(list.text(0));
    }
    for (const std::string& table : tables) {
        // The table name is put in double quotes, so names with spaces or non-ASCII characters
        // work as identifiers.
        RawStatement rows(db.handle(), "SELECT * FROM \"" + table + "\" ORDER BY 1");
        const int columns = rows.columnCount();
        Fnv hash;
        long long count = 0;
        while (rows.step()) {
            ++count;
            for (int c = 0; c < columns; ++c) {
                // The storage type is hashed before the value, so integer 1, real 1.0 and text "1"
                // all give different hashes.
                const int type = rows.columnType(c);
                hash.add(&type, sizeof type);
                if (type == SQLITE_INTEGER) {
                    const std::int64_t v = rows.integer(c);
                    hash.add(&v, sizeof v);
                } else if (type == SQLITE_FLOAT) {
                    const double v = rows.number(c);
                    hash.add(&v, sizeof v);
                } else if (type != SQLITE_NULL) {
                    hash.add(rows.text(c));
                }
            }
        }
        std::printf("%-12s %10lld %016llx\n", table.c_str(), count,
                    static_cast<unsigned long long>(hash.value()));
        // The name goes in with the table's hash, so two tables that swapped contents would change
        // the total.
        total.add(table);
        const std::uint64_t v = hash.value();
        total.add(&v, sizeof v);
    }
    std::printf("total %016llx\n", static_cast<unsigned long long>(total.value()));
}
