// Qt's own texts (the edit box's context menu, the Yes and No of a question, the
// file dialog) in Russian, as the rest of the program is, whatever the desktop's
// language.
#pragma once

namespace pinwell {

// Installs the translations into the running application. Returns false, and
// leaves Qt's English texts, where the translations are not installed.
bool loadRussianQtTexts();

} // namespace pinwell
