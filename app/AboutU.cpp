/*
 * Builds the about dialog and runs its staff ticker. The constructor fixes the layout, draws the
 * program picture and the maker logo into pixmaps, and connects the OK button, the Esc action and
 * the clickable web and e-mail labels. Hazirla then takes the title, version, warning, caption and
 * staff lines from a TKVAbout and keeps it, so that Tr can translate through its KvGenel. The
 * ticker is a one-second timer that moves CurrentIndex through MemoTeam's lines and fades each one
 * into PanelTeam while the logo and OK button are hidden. EndTicker brings back the normal look.
 */
#include "app/AboutU.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>
#include <QTimer>

#include "app/Firma.h"
#include "app/KVAbout.h"
#include "general/KvGenelU.h"
#include "platform/ui/Shell.h"
#include "ui_AboutU.h"

namespace {

const QColor kTitleColour(36, 44, 53);

// The program's picture: a small periodic table over a soft gradient.
QPixmap ProgramPicture(const QSize& size)
{
    // The gradient fill covers every pixel, so the pixmap needs no clearing first.
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(233, 240, 248));
    background.setColorAt(1, QColor(190, 208, 228));
    p.fillRect(picture.rect(), background);

    // Columns per period of the long-form table (1-based), as on the main window.
    const int cell = 24, gap = 2, left = 16, top = 14;
    // Maps a 1-based table cell to pixels: column c starts at left + (c - 1) * 26 and row r at top
    // + (r - 1) * 26, so box(18, 1) starts at x = 16 + 17 * 26 = 458.
    auto box = [&](int column, int row, const QColor& colour) {
        p.fillRect(QRect(left + (column - 1) * (cell + gap), top + (row - 1) * (cell + gap), cell, cell), colour);
    };
    const QColor metal(90, 130, 200), nonMetal(0, 206, 206), noble(230, 80, 80), synthetic(255, 106, 255);
    // Row 1 holds only its two end cells, and columns 3 to 12 start at row 4. This leaves an empty
    // area in the top middle where the title is drawn.
    box(1, 1, nonMetal);
    box(18, 1, noble);
    for (int row = 2; row <= 7; ++row) {
        box(1, row, metal);
        box(2, row, metal);
        if (row >= 4)
            for (int column = 3; column <= 12; ++column)
                box(column, row, row == 7 ? synthetic : metal);
        // Row 7 is all synthetic. Above it, a cell is non-metal when column - 11 > row - 1, which
        // gives a staircase. In row 2, column 13 gives 2 > 1 and is non-metal. In row 4, column 13
        // gives 2 > 3 and is metal, while column 15 gives 4 > 3 and is non-metal.
        for (int column = 13; column <= 17; ++column)
            box(column, row, row == 7 ? synthetic : (column - 11 > row - 1 ? nonMetal : metal));
        box(18, row, row == 7 ? synthetic : noble);
    }
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kTitleColour);
    // The title box starts at column 4, is 9 cells wide and 2 rows high, so it sits in the empty
    // area above the middle columns.
    p.drawText(QRect(left + 3 * (cell + gap), top, 9 * (cell + gap), 2 * (cell + gap)), Qt::AlignCenter,
               QStringLiteral("Tabulix"));
    return picture;
}

QPixmap MakerLogo(const QSize& size)
{
    // The transparent fill lets the dialog show through around the circle and the text.
    QPixmap logo(size);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(54, 184, 254));
    p.setPen(Qt::NoPen);
    // The circle's diameter is the pixmap height less 4, and the text starts just to its right at
    // x = height + 2.
    p.drawEllipse(QRect(2, 2, size.height() - 4, size.height() - 4));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(size.height() / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kTitleColour);
    p.drawText(QRect(size.height() + 2, 0, size.width() - size.height() - 2, size.height()),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("KORVANTA"));
    return logo;
}

}  // namespace

TAboutF::TAboutF(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TAboutF>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(531, 570);

    for (QLabel* title : {ui_->LabelTitle, ui_->LabelVersion}) {
        auto* shadow = new QGraphicsDropShadowEffect(title);
        shadow->setBlurRadius(6);
        shadow->setOffset(1, 1);
        shadow->setColor(QColor(0, 0, 0, 90));
        title->setGraphicsEffect(shadow);
    }
    // The version stays empty until Hazirla sets it.
    ui_->LabelVersion->clear();
    // The maker's one web address, with its pages for the program and for support.
    ui_->sLabel1->setText(Firma::WebHost);
    ui_->sLabel4->setText(Firma::WebHost + QStringLiteral("/tabulix"));
    ui_->sLabel5->setText(Firma::WebHost + QStringLiteral("/destek"));
    ui_->Image2->setPixmap(ProgramPicture(ui_->Image2->size()));
    ui_->ImageLogo->setPixmap(MakerLogo(ui_->ImageLogo->size()));
    ui_->ButtonTamam->SetCaption(QStringLiteral("Tamam"));
    ui_->ButtonTamam->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui_->ButtonTamam->setIconSize(QSize(32, 32));
    ui_->ButtonTamam->setDefault(true);
    ui_->PanelTeam->SetBevelOuter(TPanel::TBevelCut::bvNone);
    ui_->PanelTeam->hide();
    ui_->PanelUyari->SetCaption(QString());
    ui_->MemoTeam->hide();

    // The timer is only started by TimerTeamTimer, which stops it first on every tick.
    timerTeam_ = new QTimer(this);
    timerTeam_->setObjectName(QStringLiteral("TimerTeam"));
    timerTeam_->setInterval(1000);
    connect(timerTeam_, &QTimer::timeout, this, &TAboutF::TimerTeamTimer);

    kapat_ = new QAction(QStringLiteral("Kapat"), this);
    kapat_->setObjectName(QStringLiteral("Kapat"));
    kapat_->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(kapat_);
    connect(kapat_, &QAction::triggered, this, &TAboutF::KapatExecute);

    connect(ui_->ButtonTamam, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(ui_->LabelTeam, &TsLabelFX::clicked, this, &TAboutF::LabelTeamClick);
    // Each web label passes itself, so one handler serves all three addresses.
    for (TsLabelFX* web : {ui_->sLabel1, ui_->sLabel4, ui_->sLabel5})
        connect(web, &TsLabelFX::clicked, this, [this, web] { sLabel1Click(web); });
    for (TsLabelFX* mail : {ui_->sLabel2, ui_->sLabel7, ui_->sLabel8, ui_->sLabel9})
        connect(mail, &TsLabelFX::clicked, this, [this, mail] { sLabel8Click(mail); });
}

TAboutF::~TAboutF() = default;

// Falls back to the untranslated text until Hazirla has supplied a TKVAbout that has a KvGenel.
QString TAboutF::Tr(const QString& text) const
{
    if (KvAbout1 && KvAbout1->KvGenel)
        return KvAbout1->KvGenel->_(text);
    return text;
}

void TAboutF::Hazirla(TKVAbout* about)
{
    // Stored first so that Tr, used by the ticker later, can reach the translator.
    KvAbout1 = about;
    ui_->LabelTitle->setText(about->ProgramName);
    ui_->LabelVersion->setText(about->ProgramVersion);
    // An empty warning keeps the empty caption that the constructor set.
    if (!about->UyariMetni.isEmpty())
        ui_->PanelUyari->SetCaption(about->UyariMetni);
    setWindowTitle(about->Caption);
    for (const QString& line : about->Team)
        ui_->MemoTeam->appendPlainText(line);
    if (about->KvGenel)
        about->KvGenel->ControlDilYukle(this);
}

QStringList TAboutF::TeamLines() const
{
    const QString text = ui_->MemoTeam->toPlainText();
    // An empty memo gives an empty list rather than one empty line, so the ticker's empty check
    // holds.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TAboutF::EndTicker()
{
    ui_->PanelTeam->hide();
    timerTeam_->stop();
    ui_->LabelTeam->setText(Tr(QStringLiteral("Yazılım Ekibi")));
    ui_->ImageLogo->show();
    ui_->ButtonTamam->show();
}

void TAboutF::LabelTeamClick()
{
    // Reset on every click, so the next run of the ticker starts again from the first line.
    CurrentIndex = 0;
    if (!ui_->PanelTeam->isHidden()) {
        EndTicker();
        return;
    }
    // An empty staff list has nothing to show: the window keeps its normal look.
    if (TeamLines().isEmpty())
        return;
    ui_->ImageLogo->hide();
    ui_->ButtonTamam->hide();
    ui_->LabelTeam->setText(Tr(QStringLiteral("Gizle")));
    // Called directly so the first line appears at once instead of after a one-second wait.
    TimerTeamTimer();
}

void TAboutF::TimerTeamTimer()
{
    // Stopped while the line changes and restarted at the end, so each line gets a full interval.
    timerTeam_->stop();
    const QStringList lines = TeamLines();
    // With 3 lines, ticks show indexes 0, 1 and 2. On the fourth tick the index is 3 and the
    // ticker closes by itself, so the last line stays up for one interval.
    if (CurrentIndex >= lines.size()) {
        // Past the last line: back to the normal look.
        CurrentIndex = 0;
        EndTicker();
        return;
    }
    ui_->PanelTeam->SetCaption(lines.at(CurrentIndex));
    ui_->PanelTeam->show();
    ui_->PanelTeam->raise();
    ui_->LabelTeam->raise();  // "Gizle" lies inside the ticker's strip and must stay clickable
    // A new effect on each tick replaces the widget's previous one, which Qt deletes. The
    // animation is owned by its effect, so it goes with it.
    auto* fade = new QGraphicsOpacityEffect(ui_->PanelTeam);
    ui_->PanelTeam->setGraphicsEffect(fade);
    auto* animation = new QPropertyAnimation(fade, "opacity", fade);
    animation->setDuration(300);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QPropertyAnimation::finished, ui_->PanelTeam,
            [panel = ui_->PanelTeam] { panel->setGraphicsEffect(nullptr); });
    animation->start();
    ++CurrentIndex;
    ui_->PanelTeam->repaint();
    timerTeam_->start();
}

void TAboutF::sLabel1Click(QLabel* sender)
{
    QString address = sender->text().trimmed();
    if (!address.contains(QStringLiteral("://")))
        address.prepend(QStringLiteral("https://"));
    if (platform::IsWebAddress(address))
        platform::Shell::Current().OpenUrl(address);
}

void TAboutF::sLabel8Click(QLabel* sender)
{
    // The label text becomes a mailto: address, which is opened only if the check accepts it.
    const QString address = QStringLiteral("mailto:") + sender->text().trimmed();
    if (platform::IsWebAddress(address, true))
        platform::Shell::Current().OpenUrl(address);
}

void TAboutF::KapatExecute() { close(); }
