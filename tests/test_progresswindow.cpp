// The "Progress" window driven by keyboard: opened from the DOK menu, a band
// ticked with Space, the chart read with the arrow keys and by the mouse,
// saved through the file chooser, closed with Escape.

#include "mainwindow/mainwindow.h"
#include "programfixture.h"
#include "windowtest.h"
#include "qsostore.h"
#include "scoring/progresswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace ruz;
using ruz::test::ProgramFixture;

namespace {

ProgressChartView* chartView(const ProgressWindow& window)
{
    return test::child<ProgressChartView>(window, "progressChart");
}
QLabel* reading(const ProgressWindow& window)
{
    return test::child<QLabel>(window, "reading");
}
QPushButton* saveButton(const ProgressWindow& window)
{
    return test::child<QPushButton>(window, "saveButton");
}

QStringList captionsOf(const ProgressWindow& window)
{
    QStringList captions;
    for (const ProgressSeries& series : chartView(window)->chart().series())
        captions << series.caption;
    return captions;
}

// The texts an SVG file holds, or "not XML: ..." when it does not parse.
QStringList svgTexts(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"cannot be read"};
    QXmlStreamReader svg(&file);
    QStringList texts;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("text"))
            texts << svg.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    if (svg.hasError())
        return {"not XML: " + svg.errorString()};
    return texts;
}

class ProgressWindowFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        QsoStore store(logbook.db());
        store.append({"DL1AA", "A01", "14", "SSB", "10", "05", "2005", ""}, "C");
        store.append({"DL1AA", "A01", "14", "CW", "01", "02", "2003", ""}, "C");
        store.append({"DL2BB", "A02", "14", "SSB", "15", "06", "2006", ""}, "C");
        store.append({"DL2BB", "A03", "14", "SSB", "01", "01", "2004", ""}, "*");
        store.append({"DL3CC", "B01", "7", "CW", "20", "03", "2004", ""}, "C");
        startAtTheMainWindow();
        QApplication::setActiveWindow(&program->mainWindow());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&program->mainWindow()));
    }
};

TEST_F(ProgressWindowFixture, ABandTickedBySpaceIsDrawnReadByKeysAndSavedAsSvgPngAndPdf)
{
    QTemporaryDir elsewhere;
    dialogs.chooseFile(elsewhere.filePath("progress.svg"));
    dialogs.chooseFile(elsewhere.filePath("progress"));  // no ending: a PNG
    dialogs.chooseFile(elsewhere.filePath("progress.PDF"));
    bool ran = false;
    QStringList at14, at7And14, readings;
    test::whenModal<ProgressWindow>([&](ProgressWindow& window) {
        ran = true;
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The chart first; 14 MHz is ticked to begin with.
        ASSERT_EQ(QApplication::focusWidget(), chartView(window));
        at14 = captionsOf(window);
        // Tab past Save and Close to the ticks, 1.8 MHz up front, then to 7 MHz (1.8, 3.5, 7) and tick it.
        for (int i = 0; i < 4 && QApplication::focusWidget() != test::child<QCheckBox>(window, "tick1.8"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), test::child<QCheckBox>(window, "tick1.8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "tick7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        at7And14 = captionsOf(window);
        // On to the chart, past the other ticks.
        while (QApplication::focusWidget() != chartView(window) && QApplication::focusWidget() != saveButton(window))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), chartView(window));
        readings << reading(window)->text();  // focus reads the last date
        QTest::keyClick(chartView(window), Qt::Key_Home);
        readings << reading(window)->text();
        QTest::keyClick(chartView(window), Qt::Key_Left);  // held at the first date
        readings << reading(window)->text();
        QTest::keyClick(chartView(window), Qt::Key_PageDown);
        readings << reading(window)->text();
        QTest::keyClick(chartView(window), Qt::Key_Right);
        readings << reading(window)->text();
        // The mouse reads too: somewhere in the middle of the chart.
        QTest::mouseMove(window.windowHandle(), chartView(window)->mapTo(&window, chartView(window)->rect().center()));
        readings << reading(window)->text();
        // Save, three times; a mnemonic clicks its button a moment after the key.
        for (int i = 1; i <= 3; ++i) {
            QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.fileChoices.size() == i; }));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(&program->mainWindow(), Qt::Key_K, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_O);
    ASSERT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // Escape closed it

    EXPECT_EQ(at14, QStringList{"14 MHz"});
    EXPECT_EQ(at7And14, (QStringList{"7 MHz", "14 MHz"}));
    ASSERT_EQ(readings.size(), 6);
    // A01 counts on 14 MHz from 01/02/2003, A02 from 15/06/2006; B01 on 7 MHz from 20/03/2004.
    EXPECT_EQ(readings[0], "15/06/2006: 7 MHz 1, 14 MHz 2");
    EXPECT_EQ(readings[1], "01/02/2003: 7 MHz 0, 14 MHz 1");
    EXPECT_EQ(readings[2], readings[1]);
    EXPECT_EQ(readings[3], "01/02/2004: 7 MHz 0, 14 MHz 1");
    EXPECT_EQ(readings[4], "01/03/2004: 7 MHz 0, 14 MHz 1");
    EXPECT_TRUE(QRegularExpression(R"(^\d+/\d\d/20\d\d: 7 MHz [01], 14 MHz [12]$)").match(readings[5]).hasMatch())
        << qPrintable(readings[5]);
    EXPECT_NE(readings[5], readings[4]);

    ASSERT_TRUE(dialogs.shown.isEmpty()) << qPrintable(dialogs.texts().join('\n'));
    const QStringList texts = svgTexts(elsewhere.filePath("progress.svg"));
    EXPECT_TRUE(texts.contains("7 MHz: 1")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains("14 MHz: 2")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(test::fileBytes(elsewhere.filePath("progress.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(test::fileBytes(elsewhere.filePath("progress.PDF")).startsWith("%PDF"));
}

TEST_F(ProgressWindowFixture, TheChartTakesTheArrowKeysAsTheWindowOpensAndAgainWhenTabbedTo)
{
    QStringList readings;
    bool ran = false;
    test::whenModal<ProgressWindow>([&](ProgressWindow& window) {
        ran = true;
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // No click: the keys go where the focus is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        readings << reading(window)->text();
        // Back to the ticks and round again by Tab alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "tickFM");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        readings << reading(window)->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(&program->mainWindow(), Qt::Key_K, Qt::AltModifier);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_O);
    ASSERT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // From the last confirmation, 15/06/2006, a month back, then forward again.
    EXPECT_EQ(readings, (QStringList{"15/05/2006: 14 MHz 1", "15/06/2006: 14 MHz 2"}));
}

TEST_F(ProgressWindowFixture, NothingTickedDrawsNoLineAndCannotBeSaved)
{
    ProgressWindow window(session(), &program->mainWindow());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QCheckBox* tick : window.findChildren<QCheckBox*>())  // the ticks
        if (tick->isChecked()) {
            tick->setFocus();
            QTest::keyClick(tick, Qt::Key_Space);
        }
    EXPECT_TRUE(chartView(window)->chart().series().isEmpty());
    EXPECT_FALSE(saveButton(window)->isEnabled());
    // A mode with no confirmed DOK: a line to tick, nothing to read.
    QCheckBox* fm = window.findChild<QCheckBox*>("tickFM");
    ASSERT_NE(fm, nullptr);
    fm->setFocus();
    QTest::keyClick(fm, Qt::Key_Space);
    EXPECT_EQ(captionsOf(window), QStringList{"FM"});
    EXPECT_FALSE(chartView(window)->chart().hasPoints());
    chartView(window)->setFocus();
    QTest::keyClick(chartView(window), Qt::Key_End);
    EXPECT_EQ(reading(window)->text(), "");
}

}  // namespace

TEST_F(ProgressWindowFixture, TheChartIsNotSavedOverTheLogbooksOwnFiles)
{
    // A name without an ending gets ".png": the logbook's journal names are its own too.
    dialogs.chooseFile(logbookPath(logbook.folder()));
    const QByteArray before = test::fileBytes(logbookPath(logbook.folder()));
    ProgressWindow window(session(), &program->mainWindow());
    saveButton(window)->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(dialogs.shown[0].text, "The file " + logbookPath(logbook.folder())
                                         + ".png belongs to the logbook; choose another name for the PNG file.");
    EXPECT_EQ(test::fileBytes(logbookPath(logbook.folder())), before);
    EXPECT_FALSE(QFile::exists(logbookPath(logbook.folder()) + ".png"));
}
