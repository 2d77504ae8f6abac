// Which of the user's languages the program speaks.
#include "Translations.h"

#include <QTest>
#include <QTranslator>

class TestLanguageChoice : public QObject {
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void everyShippedLanguageHasACatalogue();
    void withoutCataloguesItStaysEnglish();
};

void TestLanguageChoice::choose_data()
{
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("nothing") << QStringList{} << "en";
    QTest::newRow("German") << QStringList{"de"} << "de";
    QTest::newRow("a region falls back to its language") << QStringList{"de_AT"} << "de";
    QTest::newRow("Windows spelling") << QStringList{"de-CH"} << "de";
    QTest::newRow("the region itself") << QStringList{"pt_BR"} << "pt_BR";
    QTest::newRow("the language of another region") << QStringList{"pt_PT"} << "pt";
    QTest::newRow("another region is not it") << QStringList{"zh_HK", "zh"} << "en";
    QTest::newRow("script dropped") << QStringList{"zh-Hans-CN"} << "zh_CN";
    QTest::newRow("Traditional Chinese is not Simplified") << QStringList{"zh_TW"} << "zh_TW";
    QTest::newRow("first not shipped, second is") << QStringList{"eo", "fr_CA", "de"} << "fr";
    QTest::newRow("English before German") << QStringList{"en_GB", "de"} << "en";
    QTest::newRow("none shipped") << QStringList{"eo", "xx_YY"} << "en";
    QTest::newRow("case") << QStringList{"JA_jp"} << "ja";
    QTest::newRow("right to left") << QStringList{"he_IL"} << "he";
}

void TestLanguageChoice::choose()
{
    QFETCH(QStringList, preferred);
    QFETCH(QString, chosen);
    QCOMPARE(translations::choose(preferred), chosen);
}

void TestLanguageChoice::everyShippedLanguageHasACatalogue()
{
    const QStringList languages = translations::shipped();
    QVERIFY(!languages.isEmpty());
    QCOMPARE(QSet<QString>(languages.begin(), languages.end()).size(), languages.size());
    for (const QString &language : languages)
        QVERIFY2(QFile::exists(":/i18n/tessarin_" + language + ".qm"), qPrintable(language));
}

// Where the catalogues for a language cannot be loaded, nothing of them is: a half-installed
// language would mix two in one window.
void TestLanguageChoice::withoutCataloguesItStaysEnglish()
{
    QCOMPARE(translations::install(*QCoreApplication::instance(), "eo"), "en");
    QVERIFY(QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
    QCOMPARE(QCoreApplication::translate("TDice", "&Roll"), "&Roll");
}

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_language_choice.moc"
