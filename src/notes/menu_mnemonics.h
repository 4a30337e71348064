// Access letters for a menu's items, so that a menu opened from the keyboard can
// be worked with one key press an item.
#pragma once

#include <QString>
#include <QStringList>

namespace pinwell {

// The captions of one menu level, in menu order, with an access letter ("&")
// marked in each: the first letter or digit of a word that no earlier item of the
// level has taken (in either case), else the first such character anywhere in the
// caption, else none. A key shown after a tab takes no part. An "&" of the caption
// itself is doubled, so that it shows as written.
QStringList withMnemonics(const QStringList& captions);

// The caption as the user reads it: the access letter's mark gone, "&&" one "&".
QString withoutMnemonic(const QString& text);

} // namespace pinwell
