/*
 * Dialog for the points parameters. On each real opening it loads the ratio, the reward and the
 * rule through PointsParameters. Save hands the edited texts back to PointsParameters, which
 * judges them and reports the outcome. The rule is stored as 1 or 2 but shown as radio index 0 or
 * 1. A refused save keeps the dialog open and focuses the child that the outcome names.
 */
#include "members/points/jifencanshufrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "members/points/pointsparameters.h"
#include "platform/ui/counterkeys.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/guard.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/windowopening.h"
#include "shell/common/context.h"

Tjifencanshu::Tjifencanshu(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("jifencanshu"));
    keepFromEscape(this);
    setWindowTitle(QStringLiteral("会员积分比例设置"));
    Edit1 = new QLineEdit(this);
    // These object names are the field keys that PointsParameters returns on refusal. save() finds
    // the widget to focus by that name.
    Edit1->setObjectName(PointsParameters::kRatioField);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(PointsParameters::kRewardField);
    RadioGroup2 = new RadioGroup(
        QStringLiteral("积分计算规则"),
        {QStringLiteral("四舍五入，保留两位小数"), QStringLiteral("舍弃小数，直接取整数")}, this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    BitBtn19 = formButton(QStringLiteral("BitBtn19"), QStringLiteral("保存"), this);
    auto* quit = formButton(QStringLiteral("BitBtn20"), QStringLiteral("退出"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("会员消费"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    // The "1" stands between 积 and 分 of the unit label.
    auto* unit = new QLabel(QStringLiteral("元  积   分"), this);
    unit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    unit->setContentsMargins(0, 6, 0, 0);
    // The 1 is a child of the unit label and is positioned by hand, not by the layout.
    auto* one = new QLabel(QStringLiteral("1"), unit);
    one->setContentsMargins(0, 6, 0, 0);
    const QFontMetrics metrics = unit->fontMetrics();
    // x is the width of "元  积" plus half of what the three-space gap exceeds the digit's width,
    // which centres the 1 in the gap. Its 6-pixel top margin matches the label's, keeping both on
    // one text line.
    one->move(metrics.horizontalAdvance(QStringLiteral("元  积")) +
                  (metrics.horizontalAdvance(QStringLiteral("   ")) -
                   metrics.horizontalAdvance(QStringLiteral("1"))) /
                      2,
              0);
    grid->addWidget(unit, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("介绍会员奖励积分"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(RadioGroup2);
    layout->addLayout(footButtons({BitBtn19, quit}));

    connect(BitBtn19, &QPushButton::clicked, this, &Tjifencanshu::save);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void Tjifencanshu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a real opening reloads, so each opening shows the stored values and drops unsaved
    // edits.
    if (!opensWindow(event)) return;
    guarded(context_.prompt, [this] {
        const PointsParameterValues values = PointsParameters(context_).load();
        Edit1->setText(values.ratio);
        Edit2->setText(values.reward);
        // Rule 2 selects the second button; any other stored value shows the first.
        RadioGroup2->setItemIndex(values.rule == 2 ? 1 : 0);
        Edit1->setFocus();
    });
}

void Tjifencanshu::save() {
    guarded(context_.prompt, [this] {
        PointsParameterValues values{Edit1->text(), Edit2->text(),
                                     RadioGroup2->itemIndex() == 1 ? 2 : 1};
        const PointsParameters::Result result = PointsParameters(context_).save(values);
        // The texts come back as PointsParameters left them, and they are shown even when the save
        // is refused.
        Edit1->setText(result.values.ratio);
        Edit2->setText(result.values.reward);
        if (!result.outcome.done()) {
            // A focus name with no matching child leaves focus where it is.
            if (auto* target = findChild<QWidget*>(result.outcome.focus())) target->setFocus();
            return;
        }
        accept();
    });
}
