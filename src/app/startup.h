#pragma once

#include <QString>

#include <memory>

class ShopDatabase;
class ShopPaths;
class TDM1;

// The start-up order: data module and connection, then the main window, then the
// long-lived forms.
namespace Startup {

// Opens (or, for a new shop, creates) the shop database on the data module's
// connection. The returned object holds the database's lock for the run; null, with
// the reason, when the database must not be used.
std::unique_ptr<ShopDatabase> connectDatabase(TDM1& dm, const ShopPaths& paths,
                                              QString* reason = nullptr);

// The message shown when the database cannot be used, before the program ends.
QString connectionErrorText();
QString connectionErrorCaption();

// Runs the program; returns the process exit code.
int run(int argc, char** argv);

}  // namespace Startup
