// shopgen: builds a generated shop, checks one, or prints its content digest.
//   shopgen --years N | --days N  [--seed S]  --out FOLDER
//   shopgen --check FOLDER
//   shopgen --digest FOLDER
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "shopcheck.h"
#include "shopdigest.h"
#include "shopgenerator.h"

namespace {

// Returns 2, so a malformed command line exits differently from a failed build or check, which
// return 1.
int usage() {
    std::fprintf(stderr,
                 "usage: shopgen (--years N | --days N) [--seed S] --out FOLDER\n"
                 "       shopgen --check FOLDER\n"
                 "       shopgen --digest FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ShopGenerator::Options options;
    std::string check, digest;
    bool haveOut = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a flag in the last place makes the whole line malformed.
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        // Years are scaled by 365 and truncated; for example, 2.5 gives 912 days. A later --years
        // or --days overrides an earlier one.
        if (arg == "--years")
            options.days = static_cast<int>(std::strtod(value, nullptr) * 365);
        else if (arg == "--days")
            options.days = std::atoi(value);
        else if (arg == "--seed")
            options.seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--out") {
            options.folder = QString::fromLocal8Bit(value);
            haveOut = true;
        } else if (arg == "--check")
            check = value;
        else if (arg == "--digest")
            digest = value;
        else
            return usage();
    }
    try {
        // --check takes precedence over --digest, and both ignore the build options and --out.
        if (!check.empty()) return ShopCheck(check).run() ? 0 : 1;
        if (!digest.empty()) {
            ShopDigest(digest).print();
            return 0;
        }
        // Only the build path needs --out and at least one day; a --days value that is not a
        // number parses as 0 and is refused here.
        if (!haveOut || options.days < 1) return usage();
        QElapsedTimer timer;
        timer.start();
        ShopGenerator(options).run();
        std::printf("generated %d days (seed %llu) in %.1f s\n", options.days,
                    static_cast<unsigned long long>(options.seed),
                    static_cast<double>(timer.elapsed()) / 1000.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shopgen: %s\n", e.what());
        return 1;
    }
}
