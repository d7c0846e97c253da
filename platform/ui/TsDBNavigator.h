#pragma once
// TsDBNavigator and its TsSpeedButton children: the navigator the service component takes as a
// template. The buttons are the navigator's own children, in the order they were created.
#include <QString>
#include <QToolButton>
#include <QWidget>

class TsSpeedButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TsSpeedButton(QWidget* parent = nullptr);
    int Tag = 0;
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
};

class TsDBNavigator : public QWidget {
    Q_OBJECT
public:
    // The navigator's buttons, first to refresh.
    enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    static constexpr int ButtonCount = 10;

    // withButtons: create the ten buttons, in order, as the first children.
    explicit TsDBNavigator(QWidget* parent = nullptr, bool withButtons = true);

    TsSpeedButton* Button(int index) const;
};
