/*
 * Registers the four card loss and password forms in the FormCatalog under their class names. Each
 * factory builds its form with the shared Context.
 */
#include "members/cardloss/registercardlossforms.h"

#include "members/cardloss/guashifrm.h"
#include "members/cardloss/guashilishifrm.h"
#include "members/cardloss/kamimaxiugaifrm.h"
#include "members/cardloss/zhaohuimimafrm.h"
#include "shell/common/formcatalog.h"

// MDI children: the main window gives each its frame, so the owner is not their parent.
void registerCardLossForms(FormCatalog& catalog) {
    // The key given to addClass is the form's class name, and the factory ignores its QWidget
    // argument.
    catalog.addClass(QStringLiteral("Tguashi"),
                     [](Context& context, QWidget*) -> QWidget* { return new Tguashi(context); });
    catalog.addClass(QStringLiteral("Tguashilishi"), [](Context& context, QWidget*) -> QWidget* {
        return new Tguashilishi(context);
    });
    catalog.addClass(QStringLiteral("Tkamimaxiugai"), [](Context& context, QWidget*) -> QWidget* {
        return new Tkamimaxiugai(context);
    });
    catalog.addClass(QStringLiteral("Tzhaohuimima"), [](Context& context, QWidget*) -> QWidget* {
        return new Tzhaohuimima(context);
    });
}
