/*
 * Offers a choice between two catalogue forms, both created by class name through FormCatalog with
 * the shared Context. The price catalogue runs modally on top of the chooser and is deleted when
 * it closes. The word-list form is a child of the main frame, found again by its caption when it
 * is already open, and the chooser closes once that form is up.
 */
#include "shell/settings/shezhineirongfrm.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/guard.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"
#include "shell/common/mainframe.h"

const QString Tshezhineirong::kWordListsCaption = QStringLiteral("颜色/备注(瑕疵)/品牌/附件设置");

Tshezhineirong::Tshezhineirong(Context& context, const FormCatalog& catalog, QWidget* parent)
    : QDialog(parent), context_(context), catalog_(catalog) {
    setObjectName(QStringLiteral("shezhineirong"));
    setWindowTitle(QStringLiteral("基础信息设置-请选择设置内容"));

    auto* prices = new QPushButton(QStringLiteral("设置“服务项目-物品名称-价格”"), this);
    prices->setObjectName(QStringLiteral("BitBtn1"));
    auto* wordLists = new QPushButton(QStringLiteral("设置“颜色/备注(瑕疵)/品牌/附件”"), this);
    wordLists->setObjectName(QStringLiteral("BitBtn2"));
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("BitBtn3"));
    connect(prices, &QPushButton::clicked, this, &Tshezhineirong::openPriceCatalogue);
    connect(wordLists, &QPushButton::clicked, this, &Tshezhineirong::openWordLists);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* b : {prices, wordLists, exit}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
}

void Tshezhineirong::openPriceCatalogue() {
    guarded(context_.prompt, [this] {
        // The catalogue is a modal dialog for this one use; the chooser stays open.
        std::unique_ptr<QWidget> form(
            catalog_.create(QStringLiteral("Tmeixieleixing"), context_, this));
        // A created widget that is not a QDialog, or a null one, is deleted without being shown.
        if (auto* dialog = qobject_cast<QDialog*>(form.get())) dialog->exec();
    });
}

void Tshezhineirong::openWordLists() {
    guarded(context_.prompt, [this] {
        // Without a main frame or a registered Txiangmu, nothing happens and the chooser stays
        // open.
        if (!context_.frame || !catalog_.hasClass(QStringLiteral("Txiangmu"))) return;
        // kWordListsCaption is both the lookup key and the caption given to a new child, so a
        // second click finds the same form instead of opening another.
        if (!context_.frame->ActivateChildByCaption(kWordListsCaption)) {
            QWidget* form = catalog_.create(QStringLiteral("Txiangmu"), context_,
                                            context_.frame->frameWidget());
            // A null form leaves the chooser open without opening a child.
            if (!form) return;
            context_.frame->openChild(form, kWordListsCaption);
        }
        accept();
    });
}
