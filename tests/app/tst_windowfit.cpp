/*
 * Opens every window of the program over a freshly installed sample, in each of two languages, and
 * checks what it shows. Each data row carries a language and an index into windows(). The test
 * rebuilds that list in each run and calls the entry's opener with the loaded main window as
 * parent. The shown window then goes through three checks in turn: captions() against
 * onlyInLanguage() for the other language, then cutTexts(), then the frame size against the
 * screen's available geometry.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <functional>
#include <memory>

#include "accounting/ui/frmLagerBestand.h"
#include "accounting/ui/frmLagerVerbuchung.h"
#include "accounting/ui/frmVerbuchen.h"
#include "analyses/ui/frmUmsProArtikel.h"
#include "analyses/ui/frmUmsProKunde.h"
#include "app/ui/frmAbout.h"
#include "app/ui/frmMain.h"
#include "clients/ClientRecords.h"
#include "clients/ui/frmFirstSteps.h"
#include "clients/ui/frmMandant.h"
#include "clients/ui/frmMandanten.h"
#include "clients/ui/frmPath.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "documents/ui/frmDokListe.h"
#include "documents/ui/frmDokument.h"
#include "documents/ui/frmSammelrechnung.h"
#include "exchange/ui/frmDataExport.h"
#include "exchange/ui/frmDataImport.h"
#include "exchange/ui/frmImportError.h"
#include "masterdata/AddressSave.h"
#include "masterdata/ItemSave.h"
#include "masterdata/ui/frmArtikel.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "masterdata/ui/frmDefaultInputs.h"
#include "masterdata/ui/frmHilfstabellen.h"
#include "masterdata/ui/frmKunden.h"
#include "masterdata/ui/frmKundenEdit.h"
#include "support/SampleInstallation.h"
#include "templates/ui/frmRechnung.h"
#include "templates/ui/frmSerienbrief.h"
#include "templates/ui/frmVorlagen.h"

// Every window of the program, opened on the sample client in German and in English, shows each
// caption whole: no label, button, check box or group title narrower than its text, no grid
// heading cut, no caption in the other language, and no window larger than the screen (the test
// runs on a 1280 x 800 screen, and once more at twice the scale on a 2560 x 1600 one). With
// BILANZO_SCREENSHOTS set to a folder, each window is also saved there as a picture to be looked
// at, with BILANZO_DARK=1 in Fusion's colours made dark.
namespace {

using Opener = std::function<QWidget*(QWidget* main)>;

// One entry per window: name tags the data row and the screenshot file, and open builds the window
// as a child of main, returning nullptr to mean the main window itself.
struct Window {
    const char* name;
    Opener open;
};

// Rows store indices into this list and the test rebuilds it in every run, so its order must stay
// the same between the data function and the test.
QList<Window> windows() {
    return {
        {"frmMain", [](QWidget*) -> QWidget* { return nullptr; }},
        {"frmAbout", [](QWidget* m) -> QWidget* { return new frmAbout(m); }},
        {"frmMandanten", [](QWidget* m) -> QWidget* { return new frmMandanten(m); }},
        {"frmMandant",
         [](QWidget* m) -> QWidget* { return new frmMandant(ClientRecordMode::Edit, 1, m); }},
        {"frmFirstSteps", [](QWidget* m) -> QWidget* { return new frmFirstSteps(m); }},
        {"frmPath", [](QWidget* m) -> QWidget* { return new frmPath(PathDialogMode::Backup, m); }},
        {"frmDokument", [](QWidget* m) -> QWidget* { return new frmDokument(m); }},
        {"frmDokListe",
         [](QWidget* m) -> QWidget* { return new frmDokListe(new frmDokument(m), m); }},
        {"frmSammelrechnung", [](QWidget* m) -> QWidget* { return new frmSammelrechnung(m); }},
        {"frmArtikelliste",
         [](QWidget* m) -> QWidget* { return new frmArtikelliste(QString(), m); }},
        {"frmArtikel",
         [](QWidget* m) -> QWidget* { return new frmArtikel(ItemMode::New, QString(), m); }},
        {"frmKunden",
         [](QWidget* m) -> QWidget* { return new frmKunden(QStringLiteral("frmMain"), m); }},
        {"frmKundenEdit",
         [](QWidget* m) -> QWidget* { return new frmKundenEdit(AddressMode::New, 0, m); }},
        {"frmHilfstabellen", [](QWidget* m) -> QWidget* { return new frmHilfstabellen(0, m); }},
        {"frmDefaultInputs", [](QWidget* m) -> QWidget* { return new frmDefaultInputs(m); }},
        {"frmVorlagen", [](QWidget* m) -> QWidget* { return new frmVorlagen(m); }},
        {"frmRechnung", [](QWidget* m) -> QWidget* { return new frmRechnung(m); }},
        {"frmImportError",
         [](QWidget* m) -> QWidget* {
             // The window is given one line of input to show.
             return new frmImportError({QStringLiteral("2001;Kopierpapier;x")}, m);
         }},
        {"frmSerienbrief", [](QWidget* m) -> QWidget* { return new frmSerienbrief(m); }},
        {"frmVerbuchen", [](QWidget* m) -> QWidget* { return new frmVerbuchen(m); }},
        {"frmLagerBestand", [](QWidget* m) -> QWidget* { return new frmLagerBestand(m); }},
        {"frmLagerVerbuchung", [](QWidget* m) -> QWidget* { return new frmLagerVerbuchung(m); }},
        // Run over the sample client's documents: the grid with its chart beside it.
        {"frmUmsProArtikel",
         [](QWidget* m) -> QWidget* {
             // run() is called before the window is returned, so the window is measured after the
             // run rather than empty.
             auto* w = new frmUmsProArtikel(m);
             w->run();
             return w;
         }},
        {"frmUmsProKunde",
         [](QWidget* m) -> QWidget* {
             auto* w = new frmUmsProKunde(m);
             w->run();
             return w;
         }},
        {"frmDataImport",
         [](QWidget* m) -> QWidget* { return new frmDataImport(ExchangeKind::Items, m); }},
        {"frmDataExport",
         [](QWidget* m) -> QWidget* { return new frmDataExport(ExchangeKind::Addresses, m); }},
    };
}

// Drops each '&' that is followed by a character other than '&'. For example, "&Datei" becomes
// "Datei" and "A&&B" becomes "A&B", because only the second '&' is followed by a letter. A '&' at
// the very end is kept.
QString plain(QString text) {
    text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    return text;
}

// The width a one-line text needs in a widget's font.
int textWidth(const QWidget* widget, const QString& text) {
    // Measures each line split on '\n' in the widget's font metrics and keeps the widest, so an
    // empty text needs 0 px.
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Builds one failure line, for example: QLabel lblName "Kunde": 40 px for 52.
QString describe(const QWidget* widget, const QString& text, int has, int needs) {
    return QStringLiteral("%1 %2 \"%3\": %4 px for %5")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text)
        .arg(has)
        .arg(needs);
}

// Checks each descendant widget by type and returns one describe() line per caption that does not
// fit, so an empty list means everything fits. QCheckBox and QRadioButton are tested before
// QPushButton because all three are buttons, and each needs its own measure.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // Widgets hidden within the window, or collapsed to zero width, show no text and are not
        // judged.
        if (!child->isVisibleTo(window) || child->width() <= 0)
            continue;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            // A word-wrapped label can break its text onto more lines, and a label showing a
            // pixmap shows no text, so neither is measured.
            if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            QString text = label->text();
            // Rich text is reduced to its plain text, so HTML tags do not count toward the width.
            if (Qt::mightBeRichText(text)) {
                QTextDocument document;
                document.setHtml(text);
                text = document.toPlainText();
            }
            // The room for the text is the contents width less the margin on both sides and the
            // indent. A negative indent counts as 0.
            const int has =
                label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
            const int needs = textWidth(label, plain(text));
            if (has < needs)
                cut << describe(label, text, has, needs);
        } else if (qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child)) {
            auto* button = static_cast<QAbstractButton*>(child);
            if (button->text().isEmpty())
                continue;
            // For check boxes and radio buttons the size hint already includes the indicator and
            // spacing, so the full hint is required.
            const int needs = button->sizeHint().width();
            if (button->width() < needs)
                cut << describe(button, button->text(), button->width(), needs);
        } else if (auto* button = qobject_cast<QPushButton*>(child)) {
            if (button->text().isEmpty())
                continue;
            // A button at its size hint fits its text; the style's frame takes a few pixels.
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            // A push button needs the smaller of its size hint and its text plus icon plus 6 px.
            // For example, 60 px of text with a 16 px icon needs 60 + 20 + 6 = 86 px, or less if
            // the size hint is smaller. This means a style's minimum button width cannot cause a
            // failure on its own.
            const int needs = qMin(button->sizeHint().width(),
                                   textWidth(button, plain(button->text())) + icon + 6);
            if (button->width() < needs)
                cut << describe(button, button->text(), button->width(), needs);
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            // A group title needs its text plus 16 px for the frame; an empty title is never
            // reported.
            const int needs = textWidth(group, plain(group->title())) + 16;
            if (!group->title().isEmpty() && group->width() < needs)
                cut << describe(group, group->title(), group->width(), needs);
        } else if (auto* header = qobject_cast<QHeaderView*>(child)) {
            // Only horizontal headers with a model have column captions to measure.
            if (header->orientation() != Qt::Horizontal || !header->model())
                continue;
            for (int section = 0; section < header->count(); ++section) {
                // Hidden or zero-width columns show no heading.
                if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                    continue;
                const QString text =
                    header->model()->headerData(section, Qt::Horizontal).toString();
                // Each heading needs 8 px beyond its text for the section's padding.
                const int needs = textWidth(header, text) + 8;
                if (header->sectionSize(section) < needs)
                    cut << describe(header, text, header->sectionSize(section), needs);
            }
        }
    }
    return cut;
}

// The captions a window shows: its title, labels, buttons, group and tab titles, grid headings.
QStringList captions(QWidget* window) {
    // The window title comes first. The QAbstractButton branch covers push buttons, check boxes,
    // radio buttons and tool buttons alike. All tab texts and all header sections are collected,
    // including hidden columns, unlike in cutTexts().
    QStringList all{window->windowTitle()};
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (!child->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(child))
            all << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(child))
            all << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(child))
            all << group->title();
        else if (auto* tabs = qobject_cast<QTabBar*>(child)) {
            for (int i = 0; i < tabs->count(); ++i)
                all << tabs->tabText(i);
        } else if (auto* header = qobject_cast<QHeaderView*>(child)) {
            if (header->orientation() == Qt::Horizontal && header->model()) {
                for (int i = 0; i < header->count(); ++i)
                    all << header->model()->headerData(i, Qt::Horizontal).toString();
            }
        }
    }
    // Captions are normalised the same way as onlyInLanguage() normalises its texts, so the two
    // can be compared by exact match.
    for (QString& caption : all)
        caption = plain(caption).trimmed();
    return all;
}

// The texts of one language of the table that the other language writes differently.
QSet<QString> onlyInLanguage(int language) {
    // Pairs each text number from 10 to 3999 with number n + 4000 and skips a pair if either side
    // is empty. Language 0 puts the lower text into own, and language 1 puts the higher one there.
    // A text written the same in both languages lands in both sets and is removed by the
    // subtraction, so shared words are never reported as foreign.
    QSet<QString> own;
    QSet<QString> other;
    for (int n = 10; n < 4000; ++n) {
        const QString german = plain(TextByNumber(n)).trimmed();
        const QString english = plain(TextByNumber(n + 4000)).trimmed();
        if (german.isEmpty() || english.isEmpty())
            continue;
        (language == 0 ? own : other) << german;
        (language == 0 ? other : own) << english;
    }
    return own - other;
}

void useDarkPalette() {
    // The Fusion style is set first and then the application palette. Disabled text colours are
    // set separately, because setColor without a group sets every group.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 60));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(70, 130, 200));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(120, 170, 240));
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    QApplication::setPalette(dark);
}

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsAreWhole_data();
    void captionsAreWhole();
};

void TestWindowFit::initTestCase() {
    // This only takes effect when BILANZO_DARK holds a nonzero integer.
    if (qEnvironmentVariableIntValue("BILANZO_DARK"))
        useDarkPalette();
}

void TestWindowFit::captionsAreWhole_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("window");
    const QList<Window> all = windows();
    // The rows are tagged like "de frmAbout" and "en frmAbout". All language 0 rows come first,
    // and the window column is the index into windows().
    for (int language : {0, 1}) {
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("%s %s", language == 0 ? "de" : "en", all.at(i).name) << language << i;
        }
    }
}

void TestWindowFit::captionsAreWhole() {
    QFETCH(int, language);
    QFETCH(int, window);
    // Each row gets a new sample installation and main window, so no state carries over from one
    // window to the next.
    SampleInstallation sample;
    frmMain main;
    QVERIFY(main.load());
    // The language is switched before the opener runs, so the window is built in that language.
    main.switchLanguage(language);
    const Window entry = windows().at(window);
    QWidget* shown = entry.open(&main);
    // owned is declared after main, so it is destroyed first: the opened child is deleted before
    // its parent. For frmMain the opener returns nullptr, so nothing is owned and the main window
    // itself is checked.
    std::unique_ptr<QWidget> owned(shown);
    if (!shown) {
        shown = &main;
    } else {
        shown->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // This gives a short wait after exposure before anything is measured.
    QTest::qWait(20);

    const QString folder = qEnvironmentVariable("BILANZO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        // Writes, for example, <folder>/frmAbout-de.png.
        shown->grab().save(QStringLiteral("%1/%2-%3.png")
                               .arg(folder, QString::fromLatin1(entry.name),
                                    language == 0 ? QStringLiteral("de") : QStringLiteral("en")));
    }

    // No caption of the other language.
    const QSet<QString> foreign = onlyInLanguage(1 - language);
    QStringList foreignCaptions;
    for (const QString& caption : captions(shown)) {
        if (foreign.contains(caption))
            foreignCaptions << caption;
    }
    QVERIFY2(foreignCaptions.isEmpty(), qPrintable(foreignCaptions.join(QLatin1String(" | "))));

    const QStringList cut = cutTexts(shown);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // The available geometry excludes areas reserved by the desktop. The frame geometry includes
    // the window decoration, so the whole window must fit.
    const QRect screen = shown->screen()->availableGeometry();
    QVERIFY2(shown->frameGeometry().width() <= screen.width() &&
                 shown->frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2 on a screen of %3 x %4")
                            .arg(shown->frameGeometry().width())
                            .arg(shown->frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
    // The opened window is closed before the main window.
    if (shown != &main)
        shown->close();
    main.close();
}

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
