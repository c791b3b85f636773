/*
 * Registers the goods forms with the FormCatalog: three long-lived dialogs under a number and a
 * name, and four form classes by class name. Each comes with a factory that takes the Context and
 * the owner widget. The stock form gets its three helper dialogs as lookups into the catalog
 * rather than as objects, so each one is fetched only when the stock form calls for it.
 */
#include "goods/registergoodsforms.h"

#include "goods/records/peijianrukuchaxunfrm.h"
#include "goods/records/peijianxiaoshouchaxunfrm.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/stock/peijiankucunfrm.h"
#include "goods/stock/xinshangpinfrm.h"
#include "goods/stock/xiugaikucunfrm.h"
#include "goods/stock/zengjiashuliangfrm.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

void registerGoodsForms(FormCatalog& catalog) {
    catalog.addLongLived(14, QStringLiteral("zengjiashuliang"),
                         [](Context& c, QWidget* owner) { return new Tzengjiashuliang(c, owner); });
    catalog.addLongLived(15, QStringLiteral("xiugaikucun"),
                         [](Context& c, QWidget* owner) { return new Txiugaikucun(c, owner); });
    catalog.addLongLived(45, QStringLiteral("xinshangpin"),
                         [](Context& c, QWidget* owner) { return new Txinshangpin(c, owner); });
    // These factories capture the catalog by reference, so the catalog must outlive every
    // Tpeijiankucun it creates. The names looked up must match the names registered above.
    catalog.addClass(QStringLiteral("Tpeijiankucun"), [&catalog](Context& c, QWidget* owner) {
        GoodsDialogs dialogs{
            [&catalog] { return catalog.instance<Txinshangpin>(QStringLiteral("xinshangpin")); },
            [&catalog] {
                return catalog.instance<Tzengjiashuliang>(QStringLiteral("zengjiashuliang"));
            },
            [&catalog] { return catalog.instance<Txiugaikucun>(QStringLiteral("xiugaikucun")); }};
        return new Tpeijiankucun(c, std::move(dialogs), owner);
    });
    catalog.addClass(QStringLiteral("Tpeijianxiaoshou"),
                     [](Context& c, QWidget* owner) { return new Tpeijianxiaoshou(c, owner); });
    catalog.addClass(QStringLiteral("Tpeijianxiaoshouchaxun"), [](Context& c, QWidget* owner) {
        return new Tpeijianxiaoshouchaxun(c, owner);
    });
    catalog.addClass(QStringLiteral("Tpeijianrukuchaxun"),
                     [](Context& c, QWidget* owner) { return new Tpeijianrukuchaxun(c, owner); });
}
