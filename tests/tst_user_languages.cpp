// The user's languages as a Linux desktop's environment states them, read as gettext does.
#include "UserLanguages.h"

#include <QHash>
#include <QTest>

// Checks, row by row, which language list results from a given set of environment variables. Qt
// Test calls the _data function first to fill the table, then runs the test function once per row.
// The variables reach the code under test through a lookup callback, so the real environment of
// the test run plays no part.
class TestUserLanguages : public QObject {
    Q_OBJECT

private slots:
    void fromEnvironment_data();
    void fromEnvironment();
};

using Variables = QHash<QByteArray, QByteArray>;
// Lets the table keep this type in a QVariant. The alias is needed because the comma between the
// template arguments would split the macro's argument.
Q_DECLARE_METATYPE(Variables)

void TestUserLanguages::fromEnvironment_data()
{
    QTest::addColumn<Variables>("environment");
    QTest::addColumn<QStringList>("languages");
    const auto row = [](const char *name, const Variables &environment,
                        const QStringList &languages) {
        QTest::newRow(name) << environment << languages;
    };
    row("nothing set: the C locale", {}, {});
    row("LANGUAGE alone is not enough", {{"LANGUAGE", "de"}}, {});
    row("LANG", {{"LANG", "de_DE.UTF-8"}}, {"de_DE"});
    row("LC_MESSAGES before LANG", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}},
        {"de_AT"});
    row("LC_ALL before all", {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, {"ja_JP"});
    // LANGUAGE keeps its order and the locale's own language comes last, without its codeset.
    row("LANGUAGE list first", {{"LANGUAGE", "eo:fr_CA:de"}, {"LANG", "pl_PL.UTF-8"}},
        {"eo", "fr_CA", "de", "pl_PL"});
    row("empty LANGUAGE entries", {{"LANGUAGE", ":de::"}, {"LANG", "nl_NL"}}, {"de", "nl_NL"});
    row("C locale wins over LANGUAGE", {{"LANGUAGE", "fr"}, {"LC_ALL", "C"}}, {});
    row("C.UTF-8", {{"LANGUAGE", "fr"}, {"LANG", "C.UTF-8"}}, {});
    // POSIX in LC_MESSAGES settles the result, so de_DE from LANG is not a fallback.
    row("POSIX", {{"LC_MESSAGES", "POSIX"}, {"LANG", "de_DE"}}, {});
    row("modifier and codeset", {{"LANG", "sr_RS.UTF-8@latin"}}, {"sr_RS"});
    row("case", {{"LANG", "PT_br.utf8"}}, {"pt_BR"});
    row("malformed LC_ALL is unset", {{"LC_ALL", "../../etc"}, {"LANG", "he_IL.UTF-8"}}, {"he_IL"});
    // One bad entry discards the whole list: even the well-formed "de" is not expected.
    row("malformed LANGUAGE is unset", {{"LANGUAGE", "de:%s%n"}, {"LANG", "fr_FR"}}, {"fr_FR"});
    row("empty LC_ALL is unset", {{"LC_ALL", ""}, {"LANG", "uk_UA"}}, {"uk_UA"});
    row("overlong name", {{"LANG", "deutsch_DEUTSCHLAND"}}, {});
    row("control characters", {{"LANG", "de_DE\n"}}, {});
}

void TestUserLanguages::fromEnvironment()
{
    QFETCH(Variables, environment);
    QFETCH(QStringList, languages);
    const auto lookup = [&](const char *name) -> const char * {
        const auto found = environment.constFind(name);
        // An absent variable gives null, as getenv does, but an empty one gives a pointer to "",
        // which keeps the two cases distinct. The pointer refers to bytes held by the row's hash,
        // which outlives the call.
        return found == environment.cend() ? nullptr : found->constData();
    };
    QCOMPARE(user_languages::fromEnvironment(lookup), languages);
}

QTEST_GUILESS_MAIN(TestUserLanguages)
#include "tst_user_languages.moc"
