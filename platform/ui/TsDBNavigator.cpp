#include "platform/ui/TsDBNavigator.h"


TsSpeedButton::TsSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
}

TsDBNavigator::TsDBNavigator(QWidget* parent, bool withButtons) : QWidget(parent)
{
    if (!withButtons)
        return;
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new TsSpeedButton(this);
        button->setObjectName(QStringLiteral("NavButton%1").arg(i));
        button->Tag = i;
        button->setGeometry(i * 40, 0, 40, 40);
    }
}

TsSpeedButton* TsDBNavigator::Button(int index) const
{
    int i = 0;
    for (QObject* child : children())
        if (auto* b = qobject_cast<TsSpeedButton*>(child); b && i++ == index)
            return b;
    return nullptr;
}
