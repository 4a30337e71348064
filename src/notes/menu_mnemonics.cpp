/*
 * Letters are given out greedily in menu order: withMnemonics keeps one set of lower-cased letters
 * for the call, chooseLetter reads it, and the loop that writes a caption out adds to it.
 * withoutMnemonic turns such a text back into plain words.
 */
#include "notes/menu_mnemonics.h"

#include <QSet>

#include <optional>

namespace pinwell {

namespace {

bool mayMark(QChar c) {
    return c.isLetterOrNumber();
}

// Where the access letter goes in caption, or nothing when every candidate is taken.
std::optional<qsizetype> chooseLetter(const QString& caption, const QSet<QChar>& taken) {
    // Without a tab the whole caption is searched; indexOf alone would give -1 and end both loops
    // at once.
    const qsizetype end = caption.contains(u'\t') ? caption.indexOf(u'\t') : caption.size();
    const auto free = [&](qsizetype i) {
        return mayMark(caption[i]) && !taken.contains(caption[i].toLower());
    };
    for (qsizetype i = 0; i < end; ++i) {
        const bool wordStart = i == 0 || !mayMark(caption[i - 1]);
        if (wordStart && free(i))
            return i;
    }
    // Runs only when no word start was free. With S taken, "Set up" already got its u above, not
    // the e.
    for (qsizetype i = 0; i < end; ++i)
        if (free(i))
            return i;
    return std::nullopt;
}

} // namespace

QStringList withMnemonics(const QStringList& captions) {
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& caption : captions) {
        const std::optional<qsizetype> letter = chooseLetter(caption, taken);
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (letter && i == *letter) {
                text += u'&';
                taken.insert(caption[i].toLower());
            }
            text += caption[i];
            if (caption[i] == u'&')
                text += u'&';
        }
        marked << text;
    }
    return marked;
}

QString withoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "&" at the very end has nothing to mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i; // the mark goes; of "&&" one stays
        plain += text[i];
    }
    return plain;
}

} // namespace pinwell
