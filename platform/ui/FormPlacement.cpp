#include "platform/ui/FormPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/core/IniFile.h"
#include "platform/ui/Application.h"

namespace {

// What must stay visible of a window for the user to reach its title and move it back.
constexpr int kVisibleWidth = 40;
constexpr int kVisibleHeight = 20;
// Beyond any screen of today: such a size is damage, not a placement.
constexpr int kLargest = 32767;

// Whether numbers read from a file make a placement at all; checked before a QRect is made of them,
// whose corners would overflow.
bool Plausible(qint64 left, qint64 top, qint64 width, qint64 height)
{
    return width > 0 && height > 0 && width <= kLargest && height <= kLargest && left >= -kLargest &&
           left <= kLargest && top >= -kLargest && top <= kLargest;
}

bool Grabbable(const QRect& area, const QRect& rect)
{
    const QRect seen = area.intersected(rect);
    return seen.width() >= kVisibleWidth && seen.height() >= kVisibleHeight;
}

}  // namespace

TJvAppIniFileStorage::TJvAppIniFileStorage(QObject* owner) : QObject(owner) {}

TJvAppIniFileStorage::~TJvAppIniFileStorage() = default;

void TJvAppIniFileStorage::Reload() { ini_ = std::make_unique<platform::TMemIniFile>(FileName); }

platform::TMemIniFile& TJvAppIniFileStorage::Ini()
{
    if (!ini_)
        Reload();
    return *ini_;
}

void TJvAppIniFileStorage::Flush() { Ini().UpdateFile(); }

TJvFormPlacement::TJvFormPlacement(QWidget* form) : QObject(form) { form->installEventFilter(this); }

QWidget* TJvFormPlacement::Form() const { return static_cast<QWidget*>(parent()); }

QString TJvFormPlacement::Section() const
{
    if (!IniSection.isEmpty())
        return IniSection;
    return Form()->objectName().isEmpty() ? QStringLiteral("Form") : Form()->objectName();
}

QWidget* TJvFormPlacement::Frame() const
{
    QWidget* form = Form();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form->isWindow() ? form : nullptr;
}

bool TJvFormPlacement::Reachable(const QWidget* frame, const QRect& rect)
{
    // From the corners, widened: a rect of any corners has a width that an int may not hold.
    if (!Plausible(rect.left(), rect.top(), qint64(rect.right()) - rect.left() + 1,
                   qint64(rect.bottom()) - rect.top() + 1))
        return false;
    if (const auto* sub = qobject_cast<const QMdiSubWindow*>(frame)) {
        const QMdiArea* area = sub->mdiArea();
        return area && Grabbable(area->viewport()->rect(), rect);
    }
    for (const QScreen* screen : QGuiApplication::screens())
        if (Grabbable(screen->availableGeometry(), rect))
            return true;
    return false;
}

void TJvFormPlacement::SaveFormPlacement()
{
    QWidget* frame = Frame();
    if (!storage_ || !frame)
        return;
    const bool maximized = frame->windowState() & Qt::WindowMaximized;
    const bool minimized = frame->windowState() & Qt::WindowMinimized;
    const QRect rect = (maximized || minimized) && normal_.isValid() ? normal_ : QRect(frame->pos(), frame->size());
    // Read again under the file's lock, so that placements another program wrote meanwhile stay.
    const platform::IniFileLock lock(storage_->FileName);
    storage_->Reload();
    platform::TMemIniFile& ini = storage_->Ini();
    const QString section = Section();
    ini.WriteInteger(section, QLatin1String(kLeft), rect.left());
    ini.WriteInteger(section, QLatin1String(kTop), rect.top());
    ini.WriteInteger(section, QLatin1String(kWidth), rect.width());
    ini.WriteInteger(section, QLatin1String(kHeight), rect.height());
    ini.WriteInteger(section, QLatin1String(kWindowState), maximized ? 2 : 0);
    storage_->Flush();
}

std::optional<TJvFormPlacement::Stored> TJvFormPlacement::ReadPlacement(const platform::TCustomIniFile& ini,
                                                                        const QString& section)
{
    if (!ini.ValueExists(section, QLatin1String(kWidth)) || !ini.ValueExists(section, QLatin1String(kHeight)))
        return std::nullopt;
    const int left = ini.ReadInteger(section, QLatin1String(kLeft));
    const int top = ini.ReadInteger(section, QLatin1String(kTop));
    const int width = ini.ReadInteger(section, QLatin1String(kWidth));
    const int height = ini.ReadInteger(section, QLatin1String(kHeight));
    if (!Plausible(left, top, width, height))
        return std::nullopt;
    return Stored{QRect(left, top, width, height), ini.ReadInteger(section, QLatin1String(kWindowState)) == 2};
}

void TJvFormPlacement::RestoreFormPlacement()
{
    if (!storage_)
        return;
    // Without a placement, or with a damaged one, the window opens where it would.
    const std::optional<Stored> placement = ReadPlacement(storage_->Ini(), Section());
    if (!placement)
        return;
    stored_ = *placement;
    if (Form()->isVisible() && Frame())
        Apply(stored_);
    else
        pending_ = true;
}

void TJvFormPlacement::Apply(const Stored& placement)
{
    pending_ = false;
    QWidget* frame = Frame();
    if (!frame || !Reachable(frame, placement.rect))
        return;
    frame->move(placement.rect.topLeft());
    frame->resize(placement.rect.size());
    normal_ = placement.rect;
    if (placement.maximized)
        frame->setWindowState((frame->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

// The normal position and size are kept while the frame is neither maximized nor minimized, so that
// a maximized window saves where it goes back to.
void TJvFormPlacement::Track(QWidget* frame)
{
    if (frame == tracked_)
        return;
    if (tracked_)
        tracked_->removeEventFilter(this);
    tracked_ = frame;
    if (frame && frame != Form())
        frame->installEventFilter(this);
}

bool TJvFormPlacement::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* form = Form();
    switch (event->type()) {
    case QEvent::Show:
        if (watched == form) {
            Track(Frame());
            if (pending_)
                Apply(stored_);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == tracked_ && !(tracked_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            normal_ = QRect(tracked_->pos(), tracked_->size());
        break;
    case QEvent::Close:
        // A placement that cannot be written is reported; the window's own close handling (which may
        // ask to save its record) still runs.
        if (watched == form && Active && tracked_) {
            try {
                SaveFormPlacement();
            } catch (...) {
                platform::Application::HandleCurrentException(form);
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

namespace platform {

namespace {

// Within [low, low + room): as far as it fits, and never before low.
int Kept(int start, int length, int low, int room)
{
    if (start + length > low + room)
        start = low + room - length;
    return qMax(start, low);
}

// The frame the window manager draws around a window: its own once it is framed, else that of
// another shown window of the program.
QMargins FrameMarginsOf(const QWidget* window)
{
    const auto margins = [](const QWidget* w) {
        return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    };
    if (const QMargins own = margins(window); !own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && !(other->windowFlags() & Qt::FramelessWindowHint) &&
            other->windowType() != Qt::Popup && other->windowType() != Qt::ToolTip)
            if (const QMargins m = margins(other); !m.isNull())
                return m;
    return {};
}

}  // namespace

QPoint CentredOnScreen(const QRect& workArea, const QSize& frameSize)
{
    const QPoint centred(workArea.x() + (workArea.width() - frameSize.width()) / 2,
                         workArea.y() + (workArea.height() - frameSize.height()) / 2);
    return KeptOnScreen(workArea, QRect(centred, frameSize));
}

QPoint KeptOnScreen(const QRect& workArea, const QRect& frame)
{
    return QPoint(Kept(frame.x(), frame.width(), workArea.x(), workArea.width()),
                  Kept(frame.y(), frame.height(), workArea.y(), workArea.height()));
}

QRect WorkAreaOf(const QWidget* window)
{
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void CentreOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QRect area = WorkAreaOf(window);
    if (area.isEmpty())
        return;
    const QMargins m = FrameMarginsOf(window);
    window->move(CentredOnScreen(area, window->size().grownBy(m)));
}

void FitAndCentreOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QRect area = WorkAreaOf(window);
    if (area.isEmpty())
        return;
    const QSize room = area.size().shrunkBy(FrameMarginsOf(window));
    const QSize fitted = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (fitted != window->size())
        window->resize(fitted);
    CentreOnScreen(window);
}

}  // namespace platform
