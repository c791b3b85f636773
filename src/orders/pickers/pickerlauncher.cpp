/*
 * Runs the receiving pickers from the desk. launch checks a catalogue, shows its picker modally
 * and copies the chosen value into the desk. chain and optional run launches one after another,
 * without looking at what the previous one chose.
 */
#include "orders/pickers/pickerlauncher.h"

#include "orders/pickers/pickercatalog.h"
#include "orders/pickers/pickerconfig.h"
#include "orders/pickers/pickerdesk.h"
#include "orders/pickers/receivingpicker.h"
#include "platform/ui/shownover.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/settings/popupsettings.h"

void PickerLauncher::launch(PickerKind kind) {
    const PickerConfig& config = PickerConfig::of(kind);
    // The service is read once, before the dialog. The emptiness check and the item list both use
    // the service standing at launch, untrimmed.
    const QString service = desk_.pickedService();
    if (!PickerCatalog(context_.db).hasAny(kind, service)) {
        context_.prompt.message(QStringLiteral("提示"), config.emptyCatalogueMessage,
                                Prompt::Icon::Error);
        return;
    }
    // The picker is the long-lived instance from the form catalogue, so its ChosenValue can be
    // read after exec returns. No instance means no dialog and no copy.
    auto* picker = catalog_.instance<ReceivingPicker>(config.instanceName);
    if (picker == nullptr) return;
    if (kind == PickerKind::ItemName) picker->setServiceFilter(service);
    execOver(*picker, &deskWindow_);

    // What the launcher copies after the dialog: closing without a pick empties the
    // field, as the pick is always copied. The service picker wrote the desk itself.
    using Field = PickerDesk::Field;
    const QString chosen = picker->ChosenValue;
    switch (kind) {
        case PickerKind::Service:
            break;
        case PickerKind::ItemName:
            // Item, remarks and accessories are copied trimmed; colour, brand and tag are copied
            // as picked. The item's price is written only by the picker's own writeDesk.
            desk_.setPickedField(Field::ItemName, chosen.trimmed());
            break;
        case PickerKind::Colour:
            desk_.setPickedField(Field::Colour, chosen);
            break;
        case PickerKind::Brand:
            desk_.setPickedField(Field::Brand, chosen);
            break;
        case PickerKind::Defects:
            desk_.setPickedField(Field::Remarks, chosen.trimmed());
            break;
        case PickerKind::Accessories:
            desk_.setPickedField(Field::Accessories, chosen.trimmed());
            break;
        case PickerKind::Tag:
            desk_.setPickedField(Field::Tag, chosen);
            break;
    }
    desk_.pickerFinished(kind);
}

void PickerLauncher::chain(const PopupSettings& popups) {
    launch(PickerKind::Service);
    launch(PickerKind::ItemName);
    optional(popups);
}

void PickerLauncher::optional(const PopupSettings& popups) {
    // Each flag is read when its turn comes, in chain order.
    if (popups.colour) launch(PickerKind::Colour);
    if (popups.brand) launch(PickerKind::Brand);
    if (popups.remarks) launch(PickerKind::Defects);
    if (popups.accessories) launch(PickerKind::Accessories);
    if (popups.tag) launch(PickerKind::Tag);
}
