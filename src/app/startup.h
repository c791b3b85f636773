#pragma once

#include <QString>
#include <memory>

class FormCatalog;
class Prompt;
class ShopDatabase;
class ShopPaths;
class TDM1;

// The program's entry: one instance per user session, then the start-up order of
// ShopProgram, then the message loop.
namespace Startup {

// Opens (or, for a new shop, creates) the shop database on the data module's
// connection. The returned object holds the database's lock for the run; null, with
// the reason, when the database must not be used. With a prompt, bringing an older
// database to the current version shows its progress window.
std::unique_ptr<ShopDatabase> connectDatabase(TDM1& dm, const ShopPaths& paths,
                                              QString* reason = nullptr, Prompt* prompt = nullptr);

// The message shown when the database cannot be used, before the program ends.
QString connectionErrorText();
QString connectionErrorCaption();

// Registers the forms and commands of every subsystem.
void registerAllForms(FormCatalog& catalog);

// Runs the program; returns the process exit code.
int run(int argc, char** argv);

}  // namespace Startup
