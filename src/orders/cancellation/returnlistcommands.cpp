/*
 * Runs the desk's cancellation and tag commands inside guarded with the desk's prompt. Each result
 * starts as failed() and is overwritten only when the command returns. So a database error caught
 * by the guard leaves the caller an already-shown outcome and, for tags, an empty tag.
 */
#include "orders/cancellation/returnlistcommands.h"

#include "orders/pickers/pickerconfig.h"
#include "orders/pickers/receivingpicker.h"
#include "platform/ui/guard.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

namespace ReturnListCommands {

namespace {

// What a command that failed on a database error ends as: the guard showed its text and
// nothing changed.
Outcome failed() { return Outcome::shownAlready({}); }

}  // namespace

Outcome cancelOrders(Context& context, const OrderCancellation::Request& request) {
    Outcome outcome = failed();
    guarded(context.prompt, [&] { outcome = OrderCancellation(context).run(request); });
    return outcome;
}

TagChange::Result chooseTag(Context& context, FormCatalog& catalog,
                            const std::optional<TagChange::Row>& selected) {
    // The picker is looked up by its configured instance name on each pick. When none is found,
    // the empty text reads as closed without a choice, which prepare ends as cancelled.
    const TagChange::TagPicker pick = [&catalog]() -> QString {
        auto* picker =
            catalog.instance<ReceivingPicker>(PickerConfig::of(PickerKind::Tag).instanceName);
        if (picker == nullptr) return {};
        const ShownOver over(*picker, ShownOver::windowInFront());
        picker->execWithoutDesk();
        return picker->ChosenValue;
    };
    TagChange::Result result{failed(), {}};
    guarded(context.prompt, [&] { result = TagChange(context).choose(selected, pick); });
    return result;
}

TagChange::Result typeTag(Context& context, const std::optional<TagChange::Row>& selected) {
    TagChange::Result result{failed(), {}};
    guarded(context.prompt, [&] { result = TagChange(context).type(selected); });
    return result;
}

}  // namespace ReturnListCommands
