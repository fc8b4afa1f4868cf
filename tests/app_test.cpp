// The shell's logic without windows: window placement arithmetic, the tips file, the exit
// confirmation, the tips switch, the start-up connection and the one-instance lock.
#include "app/ConfirmExit.h"
#include "app/ShellLinks.h"
#include "app/ShowTipsSetting.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/TipList.h"
#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "db/DataSource.h"
#include "db/Recordset.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

// Returns the path of a file freshly written into the temporary folder. The QFile closes when it
// goes out of scope, so the content is flushed before a caller opens the path, and Truncate
// replaces an earlier file of the same name. The path is good only while the caller's
// QTemporaryDir lives, because that object deletes the folder when it is destroyed.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    return path;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Placement arithmetic

TEST(FormPlacement, RoundHalfEvenGoesToTheEvenNeighbourOnHalves)
{
    // Exact halves go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up; 2.4
    // and 2.6 show ordinary rounding. For -0.5 a result of negative zero passes as well, since it
    // compares equal to 0.
    const struct {
        double in;
        double out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}, {7, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(FormPlacement, CenterFormPositionCases)
{
    // Screen of 1280 by 960 pixels.
    const double sw = 19200, sh = 14400;
    // Builds the input for a child window: the main window's inner area first, then the child's
    // own size, then the main window's position, which is 0,0 unless a case gives it. The screen
    // is the same for each call, so a case differs only in the numbers it names.
    auto child = [&](double innerW, double innerH, double w, double h, double mainLeft = 0, double mainTop = 0) {
        CenterFormInput in;
        in.isChild = true;
        in.mainInnerWidth = innerW;
        in.mainInnerHeight = innerH;
        in.width = w;
        in.height = h;
        in.mainLeft = mainLeft;
        in.mainTop = mainTop;
        in.screenWidth = sw;
        in.screenHeight = sh;
        return in;
    };
    // The flag is laid over numbers that would otherwise give 3000,2000, so an empty result can
    // only come from the flag. The minimised main window below is built the same way.
    CenterFormInput maximised = child(9000, 6000, 3000, 2000);
    maximised.maximised = true;
    CenterFormInput minimisedMain = child(9000, 6000, 3000, 2000);
    minimisedMain.mainMinimised = true;
    // isChild is left at its default here, which selects centring on the screen. Left is (19200 -
    // 7875) / 2 = 5662.5, rounded to the even 5662, and top is (14400 - 2850) / 2 = 5775.
    CenterFormInput onScreen;
    onScreen.width = 7875;
    onScreen.height = 2850;
    onScreen.screenWidth = sw;
    onScreen.screenHeight = sh;
    CenterFormInput onScreenMainMinimised = onScreen;
    onScreenMainMinimised.mainMinimised = true;
    // (19200 - 20000) / 2 = -400 is expected unchanged: the correction to 100 belongs to child
    // windows and must not be applied to others.
    CenterFormInput tooWideForScreen = onScreen;
    tooWideForScreen.width = 20000;

    // A child's left is half the spare width plus the main window's left: (9000 - 3000) / 2 + 600
    // = 3600. A left of exactly 40, from (3080 - 3000) / 2, is already replaced by 100. At the
    // right edge 16200 + 3000 = 19200 still fits, while 18000 + 3000 = 21000 does not. In the last
    // child case the unrounded sum 3000.5 + 0.5 would give 3001; rounding the main window's 0.5 to
    // 0 beforehand gives 3000.
    const struct {
        const char* name;
        CenterFormInput in;
        std::optional<FormPosition> expected;
    } cases[] = {
        {"centred in the document area", child(9000, 6000, 3000, 2000), FormPosition{3000, 2000}},
        {"offset by the main window's position", child(9000, 6000, 3000, 2000, 600, 300), FormPosition{3600, 2300}},
        {"left of 40 goes to 100", child(3080, 6000, 3000, 2000), FormPosition{100, 2000}},
        {"top below 100 goes to 100", child(9000, 2100, 3000, 2000), FormPosition{3000, 100}},
        {"past the right edge of the screen starts at 100", child(9000, 6000, 3000, 2000, 15000, 0),
         FormPosition{100, 2000}},
        {"past the bottom of the screen starts at 100", child(9000, 6000, 3000, 2000, 0, 12000),
         FormPosition{3000, 100}},
        {"exactly at the right edge stays", child(9000, 6000, 3000, 2000, 13200, 0), FormPosition{16200, 2000}},
        {"a half twip goes to the even neighbour (down)", child(9045, 6000, 3000, 2000), FormPosition{3022, 2000}},
        {"a half twip goes to the even neighbour (up)", child(9015, 6000, 3000, 2000), FormPosition{3008, 2000}},
        {"the main window's values are made whole first", child(9001, 6000, 3000, 2000, 0.5, 0),
         FormPosition{3000, 2000}},
        {"a maximised child is not moved", maximised, std::nullopt},
        {"nothing moves while the main window is minimised", minimisedMain, std::nullopt},
        {"another window is centred on the screen", onScreen, FormPosition{5662, 5775}},
        {"another window is not kept on the screen", tooWideForScreen, FormPosition{-400, 5775}},
        {"nor moved while the main window is minimised", onScreenMainMinimised, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<FormPosition> got = CenterFormPosition(c.in);
        // Must be an ASSERT: it proves that both optionals agree before they are dereferenced
        // below. A mismatch ends the whole test, so later cases are then not run.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got)
            EXPECT_EQ(*got, *c.expected) << c.name << ": " << got->left << "," << got->top;
    }
}

TEST(FormPlacement, TilingDividesTheAreaIntoBandsOrColumns)
{
    // The last rectangle takes the remainder, so no strip of the area is left uncovered: 601 / 3
    // is 200 with 1 over, which makes the third band 201 high, and 901 / 2 makes the second column
    // 451 wide.
    const QVector<QRect> bands = TileRects(QSize(900, 601), 3, true);
    EXPECT_EQ(bands, (QVector<QRect>{QRect(0, 0, 900, 200), QRect(0, 200, 900, 200), QRect(0, 400, 900, 201)}));
    const QVector<QRect> columns = TileRects(QSize(901, 600), 2, false);
    EXPECT_EQ(columns, (QVector<QRect>{QRect(0, 0, 450, 600), QRect(450, 0, 451, 600)}));
    // A count of zero is a permitted request and gives an empty list, so a caller with no open
    // windows needs no check of its own.
    EXPECT_TRUE(TileRects(QSize(900, 600), 0, true).isEmpty());
}

TEST(FormPlacement, CascadeKeepsEachSizeAndOnlyStaggersThePositions)
{
    const QSize area(800, 600);
    // An invalid size, which is what a default QSize is, stands for a maximised window: it has no
    // normal size to keep and is given a share of the area instead.
    struct Case {
        const char* name;
        QVector<QSize> sizes;
        QVector<QRect> expected;
    };
    // With a step of 25, window n normally stands at 25 * n in both directions. The 590 high
    // window would end at 25 + 590 = 615, past 600, so it goes back to 0,0 and the next one counts
    // on from there to 25,25 instead of 50,50. A window larger than the area is placed at 0,0 and
    // not shrunk; shrinking is the work of CascadeSize.
    const Case cases[] = {
        {"none", {}, {}},
        {"sizes kept, each a step further",
         {QSize(300, 200), QSize(500, 400), QSize(120, 80)},
         {QRect(0, 0, 300, 200), QRect(25, 25, 500, 400), QRect(50, 50, 120, 80)}},
        {"a maximised window gets three quarters of the area",
         {QSize(300, 200), QSize()},
         {QRect(0, 0, 300, 200), QRect(25, 25, 600, 450)}},
        {"one that would reach past the area starts again at the top left",
         {QSize(300, 200), QSize(300, 590), QSize(300, 200)},
         {QRect(0, 0, 300, 200), QRect(0, 0, 300, 590), QRect(25, 25, 300, 200)}},
        {"one larger than the area stays at the top left", {QSize(900, 700)}, {QRect(0, 0, 900, 700)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CascadeRects(area, c.sizes, 25), c.expected) << c.name;
}

TEST(FormPlacement, ACascadedWindowKeepsItsSizeWithinTheRoomItsPlaceLeaves)
{
    const QSize area(800, 600);
    const QSize least(200, 60);
    // The room left at a place is the area less index * 25 in each direction, and the size is cut
    // to that room but not below the least size. Index 2 leaves 750 by 550, so 266 by 600 becomes
    // 266 by 550. A maximised window wants 600 by 450, but index 8 leaves a height of only 400.
    // Index 30 leaves 50 by -150, so the least size wins even though it reaches past the area.
    const struct {
        const char* name;
        QSize size;
        int index;
        QSize expected;
    } cases[] = {
        {"its own size where it fits", QSize(300, 200), 2, QSize(300, 200)},
        {"a column of a vertical tiling, two steps down", QSize(266, 600), 2, QSize(266, 550)},
        {"a band of a horizontal tiling, one step right", QSize(800, 200), 1, QSize(775, 200)},
        {"a maximised window: three quarters of the area", QSize(), 0, QSize(600, 450)},
        {"a maximised window far down the cascade", QSize(), 8, QSize(600, 400)},
        {"never smaller than its title needs", QSize(120, 40), 0, QSize(200, 60)},
        {"past the room its title needs", QSize(300, 600), 30, QSize(200, 60)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CascadeSize(area, c.size, least, c.index, 25), c.expected) << c.name;
}

TEST(FormPlacement, TwipsAndPixels)
{
    // One pixel is 15 twips in both directions: 7875 / 15 = 525 and 435 * 15 = 6525. The placement
    // cases above rest on the same ratio, with 1280 pixels giving a screen width of 19200.
    EXPECT_EQ(TwipsToPixels(7875), 525);
    EXPECT_EQ(TwipsToPixels(2850), 190);
    EXPECT_EQ(PixelsToTwips(435), 6525);
}

// ---------------------------------------------------------------------------------------
// Tips

TEST(Tips, ReplaceAllCases)
{
    // The search must go on behind the text just inserted: "&&" with "&" doubled gives exactly
    // four ampersands. Matches do not overlap either, so "xxxx" holds two of "xx" and becomes
    // "yy". An empty replacement deletes, and a find text longer than the text leaves it as it is.
    const struct {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"one&two", "&", "\r\n", "one\r\ntwo"},
        {"a&b&c", "&", "&&", "a&&b&&c"}, // a replacement holding the find text does not loop
        {"&&", "&", "&&", "&&&&"},
        {"abcabc", "b", "", "acac"},
        {"aAa", "a", "x", "xAx"}, // case-sensitive
        {"", "&", "x", ""},
        {"ab", "abc", "x", "ab"},
        {"nothing here", "&", "x", "nothing here"},
        {"xxxx", "xx", "y", "yy"},
    };
    for (const auto& c : cases) {
        // ReplaceAll changes its first argument in place, so each case needs its own QString.
        QString text = QString::fromUtf8(c.text);
        ReplaceAll(text, QString::fromUtf8(c.find), QString::fromUtf8(c.replacement));
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
    }
}

TEST(Tips, SequenceOfTipsFromTheFile)
{
    // A line end closes a tip and does not open another, so the trailing newline of "only\n" adds
    // nothing to the count, whereas an empty line between two tips counts as one. The ampersand
    // breaks a line inside a tip and does not split it: "one&two" is one tip shown on two lines.
    const struct {
        const char* name;
        QByteArray content;
        int count;
        QStringList shown; // the first tip, then one per "Next Tip"
    } cases[] = {
        {"three lines wrap to the first", "first\nsecond\nthird\n", 3, {"first", "second", "third", "first", "second"}},
        {"an ampersand is a line break", "one&two\nthree\n", 2, {"one\ntwo", "three", "one\ntwo"}},
        {"a blank line is an empty tip", "first\n\nthird", 3, {"first", "", "third", "first"}},
        {"Windows line ends", "first\r\nsecond\r\n", 2, {"first", "second", "first"}},
        {"a single tip repeats", "only\n", 1, {"only", "only"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        RecordingUserInterface ui;
        TipList tips;
        ASSERT_TRUE(tips.load(ui, writeFile(dir, QStringLiteral("QZRO.DLL"), c.content))) << c.name;
        EXPECT_EQ(tips.count(), c.count) << c.name;
        QStringList shown;
        for (qsizetype i = 0; i < c.shown.size(); ++i) {
            tips.showNextTip();
            shown << tips.currentTipText().value_or(QStringLiteral("<none>"));
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(ui.messages.isEmpty()) << c.name;
    }
}

TEST(Tips, MissingOrEmptyFileGivesNoTips)
{
    QTemporaryDir dir;
    RecordingUserInterface ui;
    TipList tips;
    // A missing file, an empty path and a folder all make load return false without a message.
    // Telling the user is left to the caller, for whom MissingTipsFileText supplies the wording.
    EXPECT_FALSE(tips.load(ui, QDir(dir.path()).filePath(QStringLiteral("QZRO.DLL"))));
    EXPECT_FALSE(tips.load(ui, QString()));
    EXPECT_FALSE(tips.load(ui, dir.path())); // a folder is not a tips file
    // Stepping on with nothing loaded must be harmless: the wrap back to the first tip has no
    // first tip to go to, and the current text stays absent.
    tips.showNextTip();
    EXPECT_FALSE(tips.currentTipText().has_value());
    EXPECT_TRUE(ui.messages.isEmpty());

    // load answers whether the file could be read, not whether it holds tips: an empty file
    // succeeds with a count of 0. A caller that needs a tip has to look at currentTipText as well.
    EXPECT_TRUE(tips.load(ui, writeFile(dir, QStringLiteral("empty"), QByteArray())));
    EXPECT_EQ(tips.count(), 0);
    tips.showNextTip();
    EXPECT_FALSE(tips.currentTipText().has_value());

    // The text is compared to the letter, with its odd wording and the blank before the line
    // breaks.
    EXPECT_EQ(MissingTipsFileText(),
              QStringLiteral("That the QZRO.DLL file was not found? \n\n"
                             "Contact Quorvane Inc. for a copy of the file."));
}

TEST(Tips, ShippedTipsFileHasOneTipPerLine)
{
    RecordingUserInterface ui;
    TipList tips;
    ASSERT_TRUE(tips.load(ui, QStringLiteral(QZ_SOURCE_DIR "/resources/program/QZRO.DLL")));
    EXPECT_GE(tips.count(), 10);
    // Starting from a fresh list, count() steps visit each tip once. A stray blank line in the
    // shipped file would be loaded as an empty tip, and this loop is what catches it.
    for (int i = 0; i < tips.count(); ++i) {
        tips.showNextTip();
        EXPECT_FALSE(tips.currentTipText().value_or(QString()).trimmed().isEmpty()) << i;
    }
}

// ---------------------------------------------------------------------------------------
// Links of the contact and about windows

TEST(ShellLinks, MailWebAndSystemInformation)
{
    // The subject begins with a blank after the equals sign, and that blank is part of the
    // expected text. toString() shows blanks decoded, so the comparison reads as plain words
    // rather than percent codes.
    EXPECT_EQ(SupportMailUrl(QStringLiteral("help@example.org")).toString(),
              QStringLiteral("mailto:help@example.org?subject= QZ Help Request"));
    EXPECT_EQ(SupportWebUrl(QStringLiteral("www.example.org")).toString(), QStringLiteral("http://www.example.org"));
    EXPECT_EQ(SupportWebUrl(QStringLiteral("https://www.example.org/help")).toString(),
              QStringLiteral("https://www.example.org/help"));

    // Being available means being an existing file with some content. No execute permission is set
    // on the file written here and it is still accepted, while an empty file, a missing one, a
    // folder and an empty path are refused.
    QTemporaryDir dir;
    const QString program = writeFile(dir, QStringLiteral("sysinfo"), "#!/bin/sh\n");
    const QString empty = writeFile(dir, QStringLiteral("empty"), QByteArray());
    EXPECT_TRUE(SysInfoProgramAvailable(program));
    EXPECT_FALSE(SysInfoProgramAvailable(empty));
    EXPECT_FALSE(SysInfoProgramAvailable(QDir(dir.path()).filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(SysInfoProgramAvailable(dir.path()));
    EXPECT_FALSE(SysInfoProgramAvailable(QString()));
}

// ---------------------------------------------------------------------------------------
// Start-up without windows

TEST(Startup, SplashStaysOnTopOnlyWithoutArguments)
{
    // The list has the program's own name first, so one entry means no arguments, and an empty
    // list counts the same. In the last case an empty argument stands before a real one and must
    // not hide it.
    EXPECT_TRUE(SplashOnTop({QStringLiteral("qzdv")}));
    EXPECT_TRUE(SplashOnTop({}));
    EXPECT_FALSE(SplashOnTop({QStringLiteral("qzdv"), QStringLiteral("x")}));
    EXPECT_FALSE(SplashOnTop({QStringLiteral("qzdv"), QString(), QStringLiteral("y")}));
}

TEST(Startup, ConnectionThatFailsReportsAndDisablesTheWorkingMenus)
{
    RecordingUserInterface ui;
    QTemporaryDir folder; // no database file in it
    // G() is shared by all tests in the process, so the values are cleared before the test sets
    // its own; a connection or name left by an earlier test would otherwise change the outcome.
    ResetProgramValues();
    G().programFolder = folder.path();
    G().settings.dataSourceName = QStringLiteral("QZRO_STARTFAIL");

    // The order is the one used at start-up: this call takes the name from the settings into gDsn
    // and registers the source, and ConnectAtStartup then opens it. Registration succeeds without
    // a database file, so the failure appears only at the connection.
    PrepareStartupDataSource(ui);
    EXPECT_EQ(G().gDsn, QStringLiteral("QZRO_STARTFAIL"));
    EXPECT_TRUE(SystemDataSourceExists(G().gDsn));
    EXPECT_FALSE(ConnectAtStartup(ui));

    ASSERT_EQ(ui.messages.size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Unable to log into system ")));
    // A text longer than the prefix proves that a reason follows it; the reason itself comes from
    // below and is not compared.
    EXPECT_GT(ui.last().text.size(), QStringLiteral("Unable to log into system ").size());
    EXPECT_EQ(ui.last().icon, MessageIcon::Critical);
    for (const QString& item :
         {QStringLiteral("ps(0)"), QStringLiteral("mnuwks(0)"), QStringLiteral("mnuImpData(0)"),
          QStringLiteral("mnuChangepop(0)"), QStringLiteral("mnuUtilities(0)"), QStringLiteral("mnuUtilities(1)")}) {
        // The presence check is needed because value() gives false for a missing key too, which
        // would pass as disabled. Together with the size of 6 below it shows that exactly these
        // items were switched off.
        ASSERT_TRUE(ui.menus.contains(item)) << item.toStdString();
        EXPECT_FALSE(ui.menus.value(item)) << item.toStdString();
    }
    EXPECT_EQ(ui.menus.size(), 6);
    EXPECT_TRUE(G().gConnectString.isEmpty());
    EXPECT_FALSE(G().gConn.isOpen());
    // Must run before the reset, which clears the name that says which source to remove.
    RemoveDsn(G().gDsn);
    ResetProgramValues();
}

// ---------------------------------------------------------------------------------------
// Both back ends

class BothBackends : public ::testing::TestWithParam<Backend> {};

TEST_P(BothBackends, StartupConnectsAndSetsTheConnectString)
{
    RecordingUserInterface ui;
    // With false as the last argument the session does not do the connecting here; the test goes
    // through the start-up calls itself. The sessions below that omit it find the connection open.
    BackendSession session(GetParam(), ui, false);
    G().settings.dataSourceName = session.dsn();
    PrepareStartupDataSource(ui);
    EXPECT_TRUE(ConnectAtStartup(ui));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(G().gConn.isOpen());
    // The user and password fields are expected to be present but empty, so the login used for the
    // real connection does not show in this string.
    EXPECT_EQ(G().gConnectString, QStringLiteral("UID=;PWD=;DSN=") + session.dsn());
    EXPECT_EQ(ui.status.value(3), QStringLiteral("DB: ") + session.dsn());
    const bool desktop = GetParam() == Backend::Desktop;
    EXPECT_EQ(ui.menus.value(QStringLiteral("mnuUtilities(0)")), desktop);
    EXPECT_EQ(ui.menus.value(QStringLiteral("mnuUtilities(1)")), desktop);
    // Nothing else is enabled by the connection: the working menus wait for a sign-in.
    EXPECT_FALSE(ui.menus.contains(QStringLiteral("ps(0)")));
}

TEST_P(BothBackends, ConfirmExitReleasesTheConnectionOnlyOnYes)
{
    // A result of 1 means stay and 0 means leave. The connection has to match: it is still open
    // after No and after the default, and closed after Yes, so the program can go on working when
    // the exit is refused.
    const struct {
        std::deque<Answer> answers;
        qint16 result;
        bool stillOpen;
    } cases[] = {{{Answer::No}, 1, true}, {{}, 1, true} /* No is the default */, {{Answer::Yes}, 0, false}};
    for (const auto& c : cases) {
        RecordingUserInterface ui;
        // A new session for each case, since the Yes case closes the shared connection and no
        // later case could rely on it.
        BackendSession session(GetParam(), ui);
        ui.answers = c.answers;
        EXPECT_EQ(ConfirmExit(ui), c.result);
        EXPECT_EQ(G().gConn.isOpen(), c.stillOpen);
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.last().question);
        EXPECT_EQ(ui.last().text, QStringLiteral("Are you sure you want to exit?"));
        EXPECT_EQ(ui.last().title, QStringLiteral("Quazeni."));
        EXPECT_EQ(ui.last().icon, MessageIcon::Question);
    }
}

TEST_P(BothBackends, ShowTipsSwitchIsStoredForTheSignedInPopulationOnly)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // Gives both rows as one text such as "1=1 2=0", population first and switch second. Reading
    // both rows each time shows a store that reached the wrong one.
    auto switches = [] {
        Recordset rs;
        EXPECT_TRUE(rs.open(G().gConn, QStringLiteral("select poptype, showtips from tblsystem order by poptype")));
        QStringList values;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            values << rs.value(0).toString() + QLatin1Char('=') + rs.value(1).toString();
        return values.join(QLatin1Char(' '));
    };
    // Brings both rows to a known 1, so that each later change to 0 is visible. Its result is not
    // checked here, but the first comparison would fail if it had not worked.
    G().gConn.execute(QStringLiteral("update tblsystem set showtips = 1"));

    G().gPopType = QStringLiteral("2");
    ASSERT_TRUE(StoreShowTips(false).ok);
    EXPECT_EQ(switches(), QStringLiteral("1=1 2=0"));
    G().gPopType = QStringLiteral("1");
    ASSERT_TRUE(StoreShowTips(false).ok);
    EXPECT_EQ(switches(), QStringLiteral("1=0 2=0"));
    ASSERT_TRUE(StoreShowTips(true).ok);
    EXPECT_EQ(switches(), QStringLiteral("1=1 2=0"));

    // Before any sign-in there is no population: the store fails with a text and changes nothing.
    G().gPopType.clear();
    const ExecResult none = StoreShowTips(false);
    EXPECT_FALSE(none.ok);
    EXPECT_FALSE(none.error.isEmpty());
    EXPECT_EQ(switches(), QStringLiteral("1=1 2=0"));
}

INSTANTIATE_TEST_SUITE_P(, BothBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

// ---------------------------------------------------------------------------------------
// One running copy

TEST(SingleInstance, SecondCopyIsRefusedWhileTheFirstRuns)
{
    QTemporaryDir runtime;
    // The helper inherits the whole environment apart from the runtime folder, which is where its
    // lock goes. A private folder keeps the test apart from a copy of the program running on the
    // same machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The channels are merged so that the refusal text is found whether the helper writes it to
    // standard output or to standard error.
    auto start = [&](QProcess& p, const QString& mode) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(QZ_INSTANCE_HELPER), {mode});
        EXPECT_TRUE(p.waitForStarted());
    };
    // Starts a copy, waits up to 60 seconds for its end and returns the exit code, with the
    // trimmed output going through the pointer. It suits only a mode that ends by itself; a copy
    // started with "hold" would run into the time limit.
    auto runToEnd = [&](const QString& mode, QString* output) {
        QProcess p;
        start(p, mode);
        EXPECT_TRUE(p.waitForFinished(60000));
        *output = QString::fromLocal8Bit(p.readAll()).trimmed();
        return p.exitCode();
    };

    QProcess first;
    start(first, QStringLiteral("hold"));
    // Waiting for the first output is what orders the two processes: "started" tells that the
    // first copy has its lock. Without the wait the second copy could get there first and be
    // accepted.
    ASSERT_TRUE(first.waitForReadyRead(60000));
    EXPECT_EQ(QString::fromLocal8Bit(first.readLine()).trimmed(), QStringLiteral("started"));

    QString output;
    EXPECT_NE(runToEnd(QStringLiteral("try"), &output), 0);
    EXPECT_EQ(output, QStringLiteral("Application is already running"));
    EXPECT_EQ(first.state(), QProcess::Running); // the first copy is not touched

    // The end of its standard input is the signal for the holding copy to finish normally. The
    // exit code of 0 separates this from the killed copy in the next test, and the lock must then
    // be free for a third start.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);

    EXPECT_EQ(runToEnd(QStringLiteral("try"), &output), 0);
    EXPECT_EQ(output, QStringLiteral("started"));
}

TEST(SingleInstance, LockOfACopyThatDiedIsTakenOver)
{
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(QZ_INSTANCE_HELPER), {QStringLiteral("hold")});
    ASSERT_TRUE(first.waitForReadyRead(60000));
    // On Unix this is SIGKILL, which gives the process no chance to tidy up, so its lock file
    // stays behind. Waiting for the end makes sure the owner is really gone before the second copy
    // looks at the lock.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(60000));
    // Guards the point of the test: had the file vanished with its owner, the second copy would
    // start on a free lock and nothing would have been taken over.
    ASSERT_TRUE(QFile::exists(QDir(runtime.path()).filePath(QStringLiteral("qzdv.lock"))));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(QZ_INSTANCE_HELPER), {QStringLiteral("try")});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(second.readAllStandardOutput()).trimmed(), QStringLiteral("started"));
}

TEST(SingleInstance, SameProcessKeepsItsLock)
{
    QTemporaryDir runtime;
    const QString file = QDir(runtime.path()).filePath(QStringLiteral("qzdv.lock"));
    // Asking again for a lock already held by the same object succeeds, so CheckSingleInstance can
    // be given one that was acquired earlier without reporting a running copy, which would be the
    // program itself.
    SingleInstance one(file);
    EXPECT_TRUE(one.acquire());
    EXPECT_TRUE(one.acquire());
    RecordingUserInterface ui;
    CheckSingleInstance(ui, one);
    EXPECT_TRUE(ui.messages.isEmpty());
}
