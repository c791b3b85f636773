#include "orders/cancellation/returnlistcommands.h"

#include "orders/pickers/pickerconfig.h"
#include "orders/pickers/receivingpicker.h"
#include "platform/ui/guard.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

namespace ReturnListCommands {

bool cancelOrders(Context& context, const OrderCancellation::Request& request) {
    bool done = false;
    guarded(context.prompt, [&] { done = OrderCancellation(context).run(request).done(); });
    return done;
}

std::optional<QString> chooseTag(Context& context, FormCatalog& catalog,
                                 const std::optional<TagChange::Row>& selected) {
    const TagChange::TagPicker pick = [&catalog]() -> QString {
        auto* picker =
            catalog.instance<ReceivingPicker>(PickerConfig::of(PickerKind::Tag).instanceName);
        if (picker == nullptr) return {};
        const ShownOver over(*picker, ShownOver::windowInFront());
        picker->execWithoutDesk();
        return picker->ChosenValue;
    };
    std::optional<QString> tag;
    guarded(context.prompt, [&] { tag = TagChange(context).choose(selected, pick); });
    return tag;
}

std::optional<QString> typeTag(Context& context, const std::optional<TagChange::Row>& selected) {
    std::optional<QString> tag;
    guarded(context.prompt, [&] { tag = TagChange(context).type(selected); });
    return tag;
}

}  // namespace ReturnListCommands
