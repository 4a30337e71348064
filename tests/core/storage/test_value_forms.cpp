/*
 * Checks how values are read from and written to their text forms: integers, booleans, dates,
 * times, file bytes and line ends. Most tests are pairs, where a function ending in _data fills a
 * table and Qt Test then runs the function of the same name once per row. Others compare two ways
 * of reading the same input, so that a fast path cannot drift from a plain one. Dates and times
 * are numbers of days from 30 December 1899, with the time of day as the fraction. The program
 * also has a second mode, in which main prints one line and leaves; the system locale test starts
 * the program again in that mode.
 */
#include "storage/date_time_value.h"
#include "storage/ini_file.h"
#include "storage/text_decoding.h"
#include "storage/value_forms.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QUtf8StringView>
#include <cstdio>

using namespace pinwell;

namespace {

// Stands for "no integer" in the tables. It works because no readable row has 777 as its value; a
// row with the text "777" would pass even if the parser refused it.
constexpr qint32 Fallback = 777;

// 13:05:09 as a fraction of a day.
const DateTimeValue Afternoon = (13 * 3600 + 5 * 60 + 9) / 86400.0;

} // namespace

// Qt Test finds the tests through the meta-object, so a test must stay a private slot, and a table
// must keep the name of its test plus _data. Q_OBJECT in a .cpp file also needs the moc include at
// the end.
class TestValueForms : public QObject {
    Q_OBJECT

private slots:
    // The cells of a row must have exactly the types of the columns, in their order, since Qt Test
    // checks the type at run time and not when compiling.
    void integersReadAsTheOldReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("decimal") << "123" << 123;
        QTest::newRow("negative") << "-45" << -45;
        QTest::newRow("plus sign") << "+45" << 45;
        QTest::newRow("leading zeros") << "00012" << 12;
        QTest::newRow("leading blank") << " 12" << 12;
        QTest::newRow("leading tab") << "\t12" << 12;
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("x hex") << "x1f" << 31;
        QTest::newRow("X hex") << "X1F" << 31;
        QTest::newRow("0x hex") << "0x16" << 22;
        QTest::newRow("0X hex") << "0X16" << 22;
        // Hex fills the 32 bits as they are: 0x80000002 is 2147483650, and less 4294967296 that is
        // -2147483646. Decimal text gets no such wrap, as the "too large" row shows.
        QTest::newRow("eight hex digits from 8 are negative") << "$80000002" << -2147483646;
        QTest::newRow("all ones") << "0xFFFFFFFF" << -1;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // Written as a sum because 2147483648 does not fit an int: a plain -2147483648 would have
        // a wider type than the column.
        QTest::newRow("smallest") << "-2147483648" << qint32(-2147483647 - 1);
        QTest::newRow("too large") << "2147483648" << Fallback;
        QTest::newRow("too small") << "-2147483649" << Fallback;
        // The value is just 1, so it is the count of digits that makes this unreadable, leading
        // zeros included.
        QTest::newRow("nine hex digits") << "$000000001" << Fallback;
        QTest::newRow("bare prefix") << "0x" << Fallback;
        QTest::newRow("signed hex") << "-$10" << Fallback;
        QTest::newRow("letter after number") << "12a" << Fallback;
        QTest::newRow("trailing blank") << "12 " << Fallback;
        QTest::newRow("fraction") << "1.5" << Fallback;
        QTest::newRow("empty") << "" << Fallback;
        QTest::newRow("sign alone") << "-" << Fallback;
        QTest::newRow("word") << "ten" << Fallback;
        // Unicode counts these characters as digits, but only ASCII digits may be read. In UTF-8
        // each takes three bytes, so the byte reader meets them as bytes above 0x7F.
        QTest::newRow("fullwidth digits") << QString::fromUtf8("１２") << Fallback;
        QTest::newRow("nine digits") << "999999999" << 999999999;
        QTest::newRow("ten digits") << "1000000000" << 1000000000;
        // The colon comes right after '9' in ASCII and the slash right before '0', so this row and
        // the next catch a digit range that is one too wide at either end.
        QTest::newRow("digit then colon") << "1:" << Fallback;
        QTest::newRow("slash before digits") << "/1" << Fallback;
    }
    // Runs each text through both readers, which report failure differently: parseInteger with an
    // empty optional, parseIntegerBytes with the value NoInteger.
    void integersReadAsTheOldReader() {
        QFETCH(QString, text);
        QFETCH(qint32, expected);
        QCOMPARE(parseInteger(text).value_or(Fallback), expected);
        // The same from the file's bytes.
        const QByteArray bytes = text.toUtf8();
        // The view owns no data, so the byte array has to be a named variable that outlives it.
        const qint64 fromBytes = parseIntegerBytes(QLatin1StringView(bytes));
        // The comparison with NoInteger is made in 64 bits, before narrowing. Afterwards failure
        // could look like a number, since -1 and the smallest 32-bit integer are both real results
        // in the table.
        QCOMPARE(fromBytes == NoInteger ? Fallback : qint32(fromBytes), expected);
    }

    // The bytes of the file are read many digits at once: at every length, and with
    // a byte that is no digit at every place, they read as the text does.
    void integerBytesReadAsTheTextAtEveryLength() {
        // Neither reader's answer is taken as given; they just have to agree. A failed QCOMPARE
        // returns from the lambda and not from the test, so the loops may go on and report further
        // inputs.
        const auto agree = [](const QByteArray& bytes) {
            const qint64 fromBytes = parseIntegerBytes(QLatin1StringView(bytes));
            // Latin-1 turns each byte into one character, so both readers see the same length and
            // the same places, even for bytes that are not valid UTF-8.
            const std::optional<qint32> fromText = parseInteger(QString::fromLatin1(bytes));
            QCOMPARE(fromBytes == NoInteger ? std::optional<qint32>() : qint32(fromBytes),
                     fromText);
        };
        for (int length = 1; length <= 10; ++length) {
            // Takes a prefix, so length 3 gives "908". All ten digits make 9081726354, above the
            // largest 32-bit integer, so at that length both readers have to refuse.
            const QByteArray digits = QByteArray("9081726354").left(length);
            agree(digits);
            for (int place = 0; place < length; ++place) {
                // Not every intruder spoils the number: in the first place a blank or a minus is
                // allowed, so "-08" reads as -8. The byte 0xB9 is '9' (0x39) with the top bit set,
                // which shows up a digit check that ignores that bit.
                for (const char intruder : {'/', ':', ' ', 'a', '\0', '\x80', '\xB9', '-'}) {
                    QByteArray bytes = digits;
                    // Replaces a digit rather than inserting one, so the length under test stays
                    // the same. Writing detaches the copy and leaves digits whole for the next
                    // round.
                    bytes[place] = intruder;
                    agree(bytes);
                }
            }
        }
    }

    void integersAndColoursWrittenInSignedDecimal_data() {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("silver") << 12632256 << "12632256";
        // The literal is unsigned, and the cast gives it the column's type while keeping the bits,
        // hence the negative decimal text.
        QTest::newRow("system colour 2") << qint32(0x80000002) << "-2147483646";
        QTest::newRow("system colour 8") << qint32(0x80000008) << "-2147483640";
        QTest::newRow("black") << 0 << "0";
        QTest::newRow("negative left") << -15 << "-15";
    }
    void integersAndColoursWrittenInSignedDecimal() {
        QFETCH(qint32, value);
        QFETCH(QString, text);
        QCOMPARE(formatInteger(value), text);
        QCOMPARE(parseInteger(text), std::optional(value));
    }

    // An empty optional means that the text holds no truth value. Numbers count by being zero or
    // not, and the word "true" is not a number.
    void booleans_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::newRow("one") << "1" << std::optional(true);
        QTest::newRow("zero") << "0" << std::optional(false);
        QTest::newRow("any other number") << "2" << std::optional(true);
        QTest::newRow("minus one") << "-1" << std::optional(true);
        QTest::newRow("hex zero") << "$0" << std::optional(false);
        QTest::newRow("word") << "true" << std::optional<bool>();
        QTest::newRow("empty") << "" << std::optional<bool>();
    }
    void booleans() {
        QFETCH(QString, text);
        QFETCH(std::optional<bool>, expected);
        // Read as the notes file's reader reads a value: no truth gives the fallback.
        const IniSnapshot file(IniDocument("[S]\r\nk=" + text.toUtf8() + "\r\n"));
        const auto value = file.readValueBytes("S", "k");
        // Asking with both fallbacks tells a value that was read from one that was not: "2" gives
        // true both times, while "true" gives whichever fallback was passed.
        QCOMPARE(file.boolValue(value, true), expected.value_or(true));
        QCOMPARE(file.boolValue(value, false), expected.value_or(false));
        QCOMPARE(formatBool(true), QString("1"));
        QCOMPARE(formatBool(false), QString("0"));
    }

    void datesInTheLocalesOwnForm_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<DateTimeValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("ru zero") << "ru_RU" << 0.0 << "30.12.1899";
        // The .75 is six in the evening and must not show in the date. Reading the text back gives
        // 45000, which is why the test compares with the truncated value.
        QTest::newRow("ru date") << "ru_RU" << 45000.75 << "15.03.2023";
        QTest::newRow("en zero") << "en_US" << 0.0 << "12/30/1899";
        QTest::newRow("en date") << "en_US" << 45000.0 << "3/15/2023";
        QTest::newRow("de zero") << "de_DE" << 0.0 << "30.12.1899";
        QTest::newRow("de date") << "de_DE" << 45000.0 << "15.03.2023";
        QTest::newRow("C zero") << "C" << 0.0 << "1899-12-30";
        QTest::newRow("C date") << "C" << 45000.0 << "2023-03-15";
        QTest::newRow("ko marker order") << "ko_KR" << 45000.0 << "2023. 3. 15.";
    }
    // Each row is checked in both directions, so what is written for a locale must be readable
    // under that same locale.
    void datesInTheLocalesOwnForm() {
        QFETCH(QString, locale);
        QFETCH(DateTimeValue, value);
        QFETCH(QString, text);
        QCOMPARE(formatDate(value, QLocale(locale)), text);
        QCOMPARE(parseDate(text, QLocale(locale)), std::optional(std::trunc(value)));
    }

    void timesInTheLocalesOwnForm_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<DateTimeValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("ru zero") << "ru_RU" << 0.0 << "00:00:00";
        QTest::newRow("ru afternoon") << "ru_RU" << Afternoon << "13:05:09";
        // Midnight and noon both show 12 on a twelve-hour clock, so in this row and the next only
        // the marker tells 0.0 from 0.5.
        QTest::newRow("en zero") << "en_US" << 0.0 << "12:00:00 AM";
        QTest::newRow("en noon") << "en_US" << 0.5 << "12:00:00 PM";
        QTest::newRow("en afternoon") << "en_US" << Afternoon << "1:05:09 PM";
        QTest::newRow("de zero") << "de_DE" << 0.0 << "00:00:00";
        QTest::newRow("de afternoon") << "de_DE" << Afternoon << "13:05:09";
        QTest::newRow("C zero") << "C" << 0.0 << "00:00:00";
        QTest::newRow("C afternoon") << "C" << Afternoon << "13:05:09";
        QTest::newRow("fi separator") << "fi_FI" << Afternoon << "13.05.09";
        QTest::newRow("ko marker first")
            << "ko_KR" << Afternoon << QString::fromUtf8("오후 1:05:09");
    }
    void timesInTheLocalesOwnForm() {
        QFETCH(QString, locale);
        QFETCH(DateTimeValue, value);
        QFETCH(QString, text);
        QCOMPARE(formatTime(value, QLocale(locale)), text);
        const auto read = parseTime(text, QLocale(locale));
        // Has to come before the next line, which dereferences the optional; on failure QVERIFY
        // leaves the test.
        QVERIFY(read);
        // Compares whole seconds, because a fraction such as 47109/86400 has no exact binary form
        // and may come back slightly different.
        QCOMPARE(qRound(*read * 86400), qRound(value * 86400));
    }

    // The added 0.9 seconds must be cut off, not rounded up to 13:05:10. In -1.25 the sign belongs
    // to the days alone: the fraction .25 still counts forward from midnight and gives 06:00.
    void timeKeepsOnlyWholeSecondsOfTheDay() {
        const DateTimeValue value = 45000 + Afternoon + 0.9 / 86400;
        QCOMPARE(formatTime(value, QLocale("ru_RU")), QString("13:05:09"));
        QCOMPARE(formatTime(-1.25, QLocale("ru_RU")), QString("06:00:00"));
    }

    // The zero date and time (no reminder yet) must come back as themselves under
    // every locale Qt knows, as must an ordinary date and afternoon.
    void everyLocaleRoundTripsItsOwnForms() {
        const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                      QLocale::AnyTerritory);
        // Without this, an empty or very short list would let the loops below pass having checked
        // almost nothing.
        QVERIFY(locales.size() > 100);
        for (const QLocale& locale : locales) {
            // -36522 is 1 January 1800, a date before day zero and in another century, which a
            // form with a two-digit year could not bring back. Whole days are exact in a double,
            // so they can be compared with ==.
            for (DateTimeValue date : {0.0, 45000.0, -36522.0}) {
                const QString text = formatDate(date, locale);
                QVERIFY2(parseDate(text, locale) == std::optional(date),
                         qPrintable(locale.name() + " date " + text));
            }
            // The last value is 23:59:59, where rounding up would run into the next day.
            for (DateTimeValue time : {0.0, Afternoon, 0.5, 86399 / 86400.0}) {
                const QString text = formatTime(time, locale);
                const auto read = parseTime(text, locale);
                QVERIFY2(read && qRound(*read * 86400) == qRound(time * 86400),
                         qPrintable(locale.name() + " time " + text));
            }
        }
    }

    void unreadableInTheLocaleFallsBackToIsoAndRussian_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<std::optional<DateTimeValue>>("expected");
        QTest::newRow("russian under en") << "en_US"
                                          << "15.03.2023" << std::optional(45000.0);
        QTest::newRow("iso under en") << "en_US"
                                      << "2023-03-15" << std::optional(45000.0);
        QTest::newRow("iso under ru") << "ru_RU"
                                      << "2023-03-15" << std::optional(45000.0);
        QTest::newRow("russian under C") << "C"
                                         << "30.12.1899" << std::optional(0.0);
        // The short year has to land in 2023, not 1923, although the locale's own form writes four
        // digits.
        QTest::newRow("two-digit year by hand") << "en_US"
                                                << "3/15/23" << std::optional(45000.0);
        // The text has the right form for the locale but names no real day. It must be refused,
        // not carried over into March.
        QTest::newRow("no such day") << "ru_RU"
                                     << "31.02.2023" << std::optional<DateTimeValue>();
        QTest::newRow("word") << "de_DE"
                              << "morgen" << std::optional<DateTimeValue>();
        QTest::newRow("empty") << "ru_RU"
                               << "" << std::optional<DateTimeValue>();
    }
    void unreadableInTheLocaleFallsBackToIsoAndRussian() {
        QFETCH(QString, locale);
        QFETCH(QString, date);
        QFETCH(std::optional<DateTimeValue>, expected);
        QCOMPARE(parseDate(date, QLocale(locale)), expected);
    }

    void timesFallBackToIsoAndRussian_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("seconds"); // -1: unreadable
        QTest::newRow("24-hour under en") << "en_US"
                                          << "13:05:09" << 47109;
        QTest::newRow("russian under fi") << "fi_FI"
                                          << "9:05:09" << 32709;
        // The quarter second does not matter to the result: the test rounds, so 47109.25 and 47109
        // both pass.
        QTest::newRow("iso with fraction") << "ko_KR"
                                           << "13:05:09.250" << 47109;
        QTest::newRow("no seconds") << "ru_RU"
                                    << "9:05" << 32700;
        QTest::newRow("lower-case marker") << "en_US"
                                           << "1:05:09 pm" << 47109;
        QTest::newRow("hour 25") << "ru_RU"
                                 << "25:00:00" << -1;
        // A marker limits the hour to twelve, though 13:00:00 without one is readable, as the
        // first row shows.
        QTest::newRow("13 with marker") << "en_US"
                                        << "13:00:00 PM" << -1;
        QTest::newRow("minute 60") << "C"
                                   << "10:60:00" << -1;
        QTest::newRow("word") << "C"
                              << "noon" << -1;
        QTest::newRow("empty") << "C"
                               << "" << -1;
    }
    void timesFallBackToIsoAndRussian() {
        QFETCH(QString, locale);
        QFETCH(QString, time);
        QFETCH(int, seconds);
        const auto read = parseTime(time, QLocale(locale));
        // -1 cannot be confused with a time read from text, since midnight is 0.
        QCOMPARE(read ? qRound(*read * 86400) : -1, seconds);
    }

    void dateTimeValueConversions_data() {
        QTest::addColumn<DateTimeValue>("value");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::newRow("zero") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("noon") << 45000.5 << QDateTime(QDate(2023, 3, 15), QTime(12, 0));
        // A day and a quarter below zero is not 18:00 on 28 December: the whole part goes back one
        // day to the 29th, and the fraction then counts forward to 06:00.
        QTest::newRow("before the epoch") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    }

    // Converting such doubles to an integer is undefined in C++, so they must be caught before
    // that step. The date has to be the epoch; of the time, no more is asked than that it is
    // valid.
    void impossibleValuesCountAsTheEpoch() {
        for (DateTimeValue value : {qQNaN(), qInf(), -qInf(), 1e300}) {
            QCOMPARE(dateOf(value), dateTimeEpoch());
            QVERIFY(timeOf(value).isValid());
        }
    }
    void dateTimeValueConversions() {
        QFETCH(DateTimeValue, value);
        QFETCH(QDateTime, dateTime);
        QCOMPARE(dateTimeOf(value), dateTime);
        QCOMPARE(dateTimeValueOf(dateTime), value);
        QCOMPARE(dateOf(value), dateTime.date());
        QCOMPARE(timeOf(value), dateTime.time());
        // A bare date gives the whole part. For -1.25 that is -1, the number of 29 December;
        // rounding down would give -2, a day too early.
        QCOMPARE(dateTimeValueOf(dateTime.date()), std::trunc(value));
    }

    // The system locale's patterns follow LC_TIME even where its language follows LANG.
    void systemFormsFollowLcTime_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("lcTime");
        QTest::addColumn<QString>("forms");
        QTest::newRow("german time, C language") << "C.UTF-8"
                                                 << "de_DE.UTF-8"
                                                 << "30.12.1899 00:00:00";
        QTest::newRow("C time, german language") << "de_DE.UTF-8"
                                                 << "C"
                                                 << "1899-12-30 00:00:00";
        QTest::newRow("american") << "en_US.UTF-8"
                                  << "en_US.UTF-8"
                                  << "12/30/1899 12:00:00 AM";
        // The empty cell means that LC_TIME is left unset, not that it is set to an empty string.
        QTest::newRow("plain C") << "C"
                                 << ""
                                 << "1899-12-30 00:00:00";
    }
    // The locale settings come from the environment of a process, so each row starts a new one
    // instead of changing its own.
    void systemFormsFollowLcTime() {
        QFETCH(QString, lang);
        QFETCH(QString, lcTime);
        QFETCH(QString, forms);
        QProcess child;
        // Starts empty rather than as a copy of this process's environment, so an LC_ALL set by
        // the caller cannot override the two variables under test.
        QProcessEnvironment env;
        env.insert("LANG", lang);
        if (!lcTime.isEmpty())
            env.insert("LC_TIME", lcTime);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--print-zero-forms"});
        QVERIFY(child.waitForFinished());
        // The match is exact, so the child must print nothing else, not even a line end.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), forms);
    }

    void fileTextIsUtf8ElseCp1251_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("plain") << "plain";
        QTest::newRow("utf-8 russian")
            << QString::fromUtf8("Привет").toUtf8() << QString::fromUtf8("Привет");
        // 0xCF opens a two-byte sequence in UTF-8, but 0xF0 cannot continue it, so the whole text
        // is read as Windows-1251.
        QTest::newRow("cp1251 russian")
            << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << QString::fromUtf8("Привет");
        QTest::newRow("cp1251 yo and quotes")
            << QByteArray("\xA8\xB8 \xAB\xBB \x96 \xB9") << QString::fromUtf8("Ёё «» – №");
    }
    void fileTextIsUtf8ElseCp1251() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeFileText(bytes), text);
    }

    // The file's text is UTF-8 where Qt holds the bytes valid, and what Qt makes of
    // them then; Windows-1251 otherwise. Every kind of sequence, valid or broken, at
    // every place across an ASCII run that is read eight bytes at a time, and then
    // random mixes of the bytes that matter.
    void fileTextAgreesWithQtOnEveryUtf8Form() {
        // Qt's own check decides which decoding is expected, for the whole text at once: one
        // broken sequence sends all of it to Windows-1251.
        const auto expected = [](const QByteArray& bytes) {
            return QUtf8StringView(bytes).isValidUtf8() ? QString::fromUtf8(bytes)
                                                        : decodeCp1251(bytes);
        };
        // The valid forms sit at the edges of UTF-8: the first and last two-byte characters,
        // U+0800, U+D7FF just below the surrogates, U+10000 and U+10FFFF. The broken ones lie just
        // past them: overlong forms, a surrogate, values above U+10FFFF, a stray continuation byte
        // and sequences cut short. The last is the byte order mark.
        const QList<QByteArray> forms = {"\xD0\x96",
                                         "\xC2\x80",
                                         "\xDF\xBF",
                                         "\xE0\xA0\x80",
                                         "\xE2\x82\xAC",
                                         "\xED\x9F\xBF",
                                         "\xEF\xBF\xBD",
                                         "\xEF\xBF\xBF",
                                         "\xF0\x90\x80\x80",
                                         "\xF4\x8F\xBF\xBF",
                                         "\xC0\x80",
                                         "\xC1\xBF",
                                         "\xE0\x9F\xBF",
                                         "\xED\xA0\x80",
                                         "\xF0\x8F\xBF\xBF",
                                         "\xF4\x90\x80\x80",
                                         "\xF5\x80\x80\x80",
                                         "\xFF",
                                         "\x80",
                                         "\xD0",
                                         "\xE2\x82",
                                         "\xF0\x90\x80",
                                         "\xD0\x41",
                                         "\xEF\xBB\xBF"};
        for (const QByteArray& form : forms) {
            // Lengths 0 to 40 put the form at each of the eight offsets within a block several
            // times, both inside a block and across two.
            for (int before = 0; before <= 40; ++before) {
                const QByteArray bytes = QByteArray(before, 'a') + form + QByteArray(40, 'c');
                QCOMPARE(decodeFileText(bytes), expected(bytes));
                // With before at 0 nothing follows the form, so a cut sequence such as E2 82 meets
                // the real end of the text instead of another letter.
                const QByteArray formFirst = form + QByteArray(before, 'b');
                QCOMPARE(decodeFileText(formFirst), expected(formFirst));
                // Puts 0 to 8 two-byte characters in front, so the form is also met by a decoder
                // that has just left a run of non-ASCII text.
                const QByteArray afterCyrillic =
                    QByteArray("\xD0\x96").repeated(before % 9) + form + "tail of ascii";
                QCOMPARE(decodeFileText(afterCyrillic), expected(afterCyrillic));
            }
        }
        const QByteArray pieces[] = {
            "a",    "\x80", "\xBF",     "\xC2",     "\xD0",     "\xE0",     "\xED",
            "\xEF", "\xF0", "\xF4",     "\xBB",     "\xA0",     "\x90",     "\xFE",
            "\n",   "\xC1", "\xD0\x96", "\xDF\xBF", "\xC2\x80", "\xC1\x81", "eight ch"};
        // The fixed seed gives the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(26);
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes;
            // The length is drawn once per text, from 0 to 59 pieces, so empty texts occur too.
            for (int length = random.bounded(60); length > 0; --length)
                bytes += pieces[random.bounded(int(std::size(pieces)))];
            QCOMPARE(decodeFileText(bytes), expected(bytes));
        }
        // Text as a note holds it, ASCII and two-byte characters and now and then one
        // of three bytes, long enough for the blocks read at once, which random bytes
        // seldom make whole.
        const QByteArray textPieces[] = {"a",        " ",        "\xD0\x96",    "\xD1\x8F",
                                         "\xC2\x80", "\xDF\xBF", "\xE2\x82\xAC"};
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes;
            // Odd rounds draw from the first six pieces and so have no three-byte character; even
            // rounds may use all seven. The three-byte piece therefore has to stay last in the
            // array.
            for (int length = random.bounded(100); length > 0; --length)
                bytes += textPieces[random.bounded(round % 2 ? 6 : 7)];
            QCOMPARE(decodeFileText(bytes), expected(bytes));
        }
        // Texts longer than notes mostly are, around the length from which they are
        // decoded another way, whole or broken at their end.
        for (const int length : {4094, 4095, 4096, 4097, 4098, 9000}) {
            for (const QByteArray& end :
                 {QByteArray(), QByteArray("\xFF"), QByteArray("\xE2\x82\xAC")}) {
                // The repeated piece is four bytes long, and the extra repeat makes sure there is
                // enough to cut from: for 4094 it gives 1024 pieces, or 4096 bytes.
                const QByteArray text = QByteArray("\xD0\x96 a").repeated(length / 4 + 1);
                // Room is left for the ending, so the total is exactly length. The cut may also
                // split a character: 4097 with no ending stops after 0xD0, which makes that text
                // broken too.
                const QByteArray bytes = text.left(length - end.size()) + end;
                QCOMPARE(decodeFileText(bytes), expected(bytes));
            }
        }
    }

    void lineFeedsForEveryLineEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("none") << "one line"
                              << "one line";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("cr lf") << "a\r\nb\r\n"
                               << "a\nb\n";
        QTest::newRow("lone cr") << "a\rb"
                                 << "a\nb";
        QTest::newRow("lf stays") << "a\nb"
                                  << "a\nb";
        // The first CR stands alone and the second pairs with the LF, so this makes two line ends,
        // not one or three.
        QTest::newRow("cr cr lf") << "a\r\r\nb"
                                  << "a\n\nb";
        // Only CR followed by LF is a pair; in the reverse order each counts by itself.
        QTest::newRow("lf cr") << "a\n\rb"
                               << "a\n\nb";
        // The final CR has no character after it, so looking ahead for an LF must stop at the end
        // of the text.
        QTest::newRow("ends with cr") << "\ra\r"
                                      << "\na\n";
    }
    void lineFeedsForEveryLineEnd() {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QCOMPARE(withLineFeeds(text), lines);
    }
};

// Exits with the result of qExec, which is zero when all tests pass, except in the printing mode.
int main(int argc, char** argv) {
    // Handled before the application object and Qt Test exist, since Qt Test would reject the
    // unknown option and its report would mix with the output the parent compares.
    if (argc == 2 && QByteArray(argv[1]) == "--print-zero-forms") {
        const QLocale locale = textFormLocale();
        // fputs adds no line end, unlike puts, and the parent's exact comparison relies on that.
        std::fputs(qPrintable(formatDate(0, locale) + u' ' + formatTime(0, locale)), stdout);
        return 0;
    }
    // Must exist before the tests run: the system locale test asks it for the path of this program
    // in order to start it again.
    QCoreApplication app(argc, argv);
    TestValueForms test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_value_forms.moc"
