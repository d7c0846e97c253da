#pragma once
// TFrame: a reusable group of controls placed on a window as one piece. Lookups by name search
// inside a frame instead of matching the frame itself.
#include <QFrame>

class TFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};
