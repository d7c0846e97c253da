#pragma once
// The viewer windows of pictures: a window built in code around its own copy of the picture, sized to
// the picture between 300 x 300 pixels and the screen's work area, centred on the work area, with the
// main window's caption; Esc closes it.
#include <memory>

class QDialog;
class TBitmap32;
class TPicture;

namespace kv {

// The picture centred and shrunk to fit in a TImage ("Image").
std::unique_ptr<QDialog> FotoGosterPenceresi(const TPicture& picture);
// The bitmap centred, shrunk to fit and smoothed in a TImage32 ("Image32").
std::unique_ptr<QDialog> FotoGosterPenceresi32(const TBitmap32& bitmap);

}  // namespace kv
