/*
 * Opens a shop folder through ShopDatabase, seeding a new shop with SeedData::writeFirstStart. It
 * then logs in the administrator and builds the Context the services use.
 */
#include "benchshop.h"

#include <stdexcept>

#include "shell/maintenance/seeddata.h"

BenchShop::BenchShop(const QString& folder)
    : paths_(folder),
      database_(std::make_unique<ShopDatabase>(dm_.ADOConnection1(), paths_)),
      settings_(paths_.iniFile()) {
    try {
        database_->open(&SeedData::writeFirstStart);
    } catch (const ShopDatabase::Refused& refused) {
        throw std::runtime_error("the shop cannot be opened: " + refused.reason.toStdString());
    }
    session_.logIn(Session::kAdministratorCode, QString());
    context_ = std::make_unique<Context>(Context{dm_.ADOConnection1(), prompt_, clock_, settings_,
                                                 desktop_, paths_, session_, events_, dialogs_});
}

// Torn down in order: the context first, then the database, then the connection.
BenchShop::~BenchShop() {
    context_.reset();
    database_.reset();
    dm_.ADOConnection1().close();
}
