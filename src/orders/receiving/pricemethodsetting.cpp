#include "orders/receiving/pricemethodsetting.h"

#include <QStringList>

#include "members/points/linepricing.h"
#include "platform/ini/programsettings.h"
#include "shell/common/context.h"

namespace {
QStringList methods() {
    return {LinePricing::kNormal, LinePricing::kTruncate, LinePricing::kRound};
}
}  // namespace

int PriceMethodSetting::selectedItem(const ProgramSettings& settings) {
    // indexOf gives -1 when the stored text names none of the three methods.
    return static_cast<int>(methods().indexOf(LinePricing::priceMethod(settings)));
}

// The index selects from the same ordered list that selectedItem searches, so 0, 1 and 2 mean
// normal, truncate and round in both directions.
bool PriceMethodSetting::save(Context& context, int item) {
    const QStringList all = methods();
    // An out-of-range index writes nothing, but the settings are still saved and the message still
    // shown.
    if (item >= 0 && item < all.size())
        context.settings.setText(LinePricing::kPriceMethod, all.at(item));
    const bool saved = context.settings.save();
    if (saved)
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存成功！"),
                               Prompt::Icon::Information);
    else
        context.prompt.message(QStringLiteral("提示"), QStringLiteral("保存失败！"),
                               Prompt::Icon::Error);
    return saved;
}
