/*
 * Tests the about and terms-of-use pages, the compact screens and the splash as drawn widgets:
 * their texts in English and French, how their HTML follows theme and window size, and where the
 * logo lands. Each test builds a Frame, a shown window with providers attached and a Navigator
 * whose only route gives a placeholder page, then pushes the page under test on top. Geometry
 * checks render the logo onto a transparent image, find its non-transparent pixels with inkOf and
 * compare centres in half pixels from doubledCentre, so odd sizes need no rounding. cleanup puts
 * English back after each test.
 */
#include "Components/AboutComponents.h"
#include "Components/AppLogo.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomProgressIndicatorDesktop.h"
#include "Components/IconTap.h"
#include "Components/TermsOfUseComponents.h"
#include "Desktop/Info/AboutScreenDesktop.h"
#include "Desktop/Info/TermsOfUseDesktop.h"
#include "Desktop/Shell/SplashScreenDesktop.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"
#include "Screens/Accounts/SignInScreen.h"
#include "Screens/Info/AboutScreen.h"
#include "Screens/Info/OnboardingScreen.h"
#include "Screens/Info/TermsOfUseScreen.h"
#include "Shared/Info/WelcomeWidgetDesktop.h"
#include "Shared/Navigator.h"
#include "TestEnvironment.h"
#include "Utils/AppPaths.h"
#include "l10n/AppLocalizations.h"

#include <QLabel>
#include <QTextDocument>
#include <QtTest>

namespace {
// Where a picture or a drawn widget has ink (pixels that are not transparent).
QRect inkOf(const QImage& image) {
    // A null QRect; uniting it with each inked 1x1 rectangle grows it into the bounding box, and a
    // fully transparent image leaves it empty.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// What the widget itself draws, on a transparent ground.
QImage drawn(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // The transparent fill is what lets inkOf tell drawn pixels from untouched ones; passing only
    // DrawChildren leaves out DrawWindowBackground, so no background is painted over it.
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The centre of a rectangle, in halves of a pixel (no rounding).
QPoint doubledCentre(const QRect& r) {
    // Doubling avoids halves: a rectangle at x 10 with width 5 has centre 12.5, returned as 25 (2
    // x 10 + 5).
    return QPoint(2 * r.left() + r.width(), 2 * r.top() + r.height());
}

// The information pages: 0 about and 1 terms on the desktop, 2 about and 3 terms compact.
QWidget* informationPage(int page) {
    // Any value above 2 gives the compact terms screen.
    switch (page) {
    case 0:
        return new AboutScreenDesktop();
    case 1:
        return new TermsOfUseDesktop();
    case 2:
        return new AboutScreen();
    default:
        return new TermsOfUseScreen();
    }
}

// A window with the frame's holders around the screens under test.
struct Frame {
    QWidget window;
    Providers providers;
    Navigator* navigator;
    Frame()
        : navigator(new Navigator(Navigator::generatorOnly([](const RouteSettings&) {
                                      return Navigator::placeholder(QStringLiteral("ProfileScreenDesktop"));
                                  }),
                                  &window)) {
        // The providers are attached before any page is built; the theme test later switches the
        // theme through this same object.
        providers.attach(&window);
        navigator->pushNamed(QStringLiteral("/"));
        window.resize(1000, 700);
        // The navigator is sized by hand as well, since it is not placed in a layout.
        navigator->resize(1000, 700);
        window.show();
    }
};
} // namespace

class InfoScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resetting through lookupAppLocalizations undoes the French set by several tests.
    void cleanup() { AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en"))); }

    void aboutInBothLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("features");
        // Each row gives the heading and the opening words of the four feature paragraphs in that
        // language.
        QTest::newRow("en") << "en"
                            << "About"
                            << QStringList{"Direct Access to Full Text", "Sophisticated Search",
                                           "Intuitive Interface", "Offline Access"};
        QTest::newRow("fr") << "fr" << QString::fromUtf8("À propos")
                            << QStringList{QString::fromUtf8("Accès direct au texte intégral"),
                                           QString::fromUtf8("Recherche sophistiquée"), "Interface intuitive",
                                           QString::fromUtf8("Accès hors ligne")};
    }
    void aboutInBothLanguages() {
        QFETCH(QString, language);
        QFETCH(QString, heading);
        QFETCH(QStringList, features);
        // The language is set before the page is built, so its texts are in that language from the
        // start.
        AppLocalizations::setCurrent(lookupAppLocalizations(language));
        Frame frame;
        auto* page = new AboutScreenDesktop();
        frame.navigator->push(page);
        QCOMPARE(page->components()->headingText(), heading);
        const QStringList paragraphs = page->components()->paragraphs();
        // Six paragraphs: indexes 2 to 5 are the four features, checked by prefix, and index 1
        // must name the product.
        QCOMPARE(paragraphs.size(), 6);
        for (int i = 0; i < features.size(); ++i)
            QVERIFY2(paragraphs[2 + i].startsWith(features[i]), qPrintable(paragraphs[2 + i]));
        QVERIFY(paragraphs[1].contains(QStringLiteral("Tamsel Digital Library")));
        // The label holds HTML, so the heading is sought in escaped form; an ampersand, for one,
        // would appear as &amp;.
        QVERIFY(page->components()->textLabel()->text().contains(heading.toHtmlEscaped()));
        // Only the four features set their heading apart; the introduction has none.
        QCOMPARE(page->components()->textLabel()->text().count(
                     QStringLiteral("<span style=\"font-weight:500;\">")),
                 4);
    }

    void termsInBothLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("collection");
        // Each row gives the title, the fourteen section headings in order, and the line on the
        // collection in that language.
        QTest::newRow("en") << "en"
                            << "Terms of Use"
                            << QStringList{"Privacy",
                                           "Electronic Communications",
                                           "Your Account",
                                           "Children Under Thirteen",
                                           "Links to Third Party Sites/Third Party Services",
                                           "No Unlawful or Prohibited Use/Intellectual Property",
                                           "Third Party Accounts",
                                           "International Users",
                                           "Indemnification",
                                           "Arbitration",
                                           "Class Action Waiver",
                                           "Liability Disclaimer",
                                           "Termination/Access Restriction",
                                           "Contact Us"}
                            << "Ebooks, Audiobooks and Video contents for learning";
        QTest::newRow("fr") << "fr"
                            << "Conditions d'utilisation"
                            << QStringList{QString::fromUtf8("Confidentialité"),
                                           QString::fromUtf8("Communications électroniques"),
                                           "Votre compte",
                                           "Enfants de moins de treize ans",
                                           "Liens vers des sites tiers/services tiers",
                                           QString::fromUtf8(
                                               "Aucune utilisation illégale ou interdite/propriété "
                                               "intellectuelle"),
                                           "Comptes tiers",
                                           "Utilisateurs internationaux",
                                           QString::fromUtf8("Indemnité"),
                                           "Arbitrage",
                                           "Renonciation au recours collectif",
                                           QString::fromUtf8("Clause de non-responsabilité"),
                                           QString::fromUtf8("Résiliation/Restriction d'accès"),
                                           "Contactez-nous"}
                            << QString::fromUtf8("Livres numériques, livres audio et vidéos pour apprendre");
    }
    void termsInBothLanguages() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QString, collection);
        // The language is set before the page is built, as in the about test.
        AppLocalizations::setCurrent(lookupAppLocalizations(language));
        Frame frame;
        auto* page = new TermsOfUseDesktop();
        frame.navigator->push(page);
        TermsOfUseComponents* terms = page->components();
        QCOMPARE(terms->titleText(), title);
        QStringList shown;
        for (const auto& section : terms->sections())
            shown << section.heading;
        // Headings are compared as a whole list, so order, count and wording must all match.
        QCOMPARE(shown, headings);
        // The line on the collection follows the language like the rest of the opening.
        QVERIFY(terms->openingParagraphs().contains(collection));
        // The contact block and the middle intellectual-property paragraph stay English.
        const auto sections = terms->sections();
        // By the heading order, index 13 is the contact section, 5 the intellectual-property one,
        // and 11 and 12 the liability and termination ones, each fixed at three paragraphs.
        QVERIFY(sections[13].paragraphs.contains(
            QStringLiteral("We welcome your questions or comments about these "
                           "Terms of Use:")));
        QVERIFY(sections[5].paragraphs[1].startsWith(QStringLiteral("All content of the Site")));
        QCOMPARE(sections[5].paragraphs.size(), 3);
        QCOMPARE(sections[11].paragraphs.size(), 3);
        QCOMPARE(sections[12].paragraphs.size(), 3);
        // Only the French privacy section is checked for the French phrase naming the privacy
        // policy.
        if (language == QLatin1String("fr"))
            QVERIFY(sections[0].paragraphs[0].contains(QString::fromUtf8("politique de confidentialité")));
    }

    // Both texts name the company, its web site and its e-mail address, as plain text.
    void bothTextsNameTheCompanyAndItsContacts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("terms");
        // Rows cross the two pages with the two languages, so the names and contacts must appear
        // in all four texts.
        QTest::newRow("about, en") << "en" << false;
        QTest::newRow("about, fr") << "fr" << false;
        QTest::newRow("terms, en") << "en" << true;
        QTest::newRow("terms, fr") << "fr" << true;
    }
    void bothTextsNameTheCompanyAndItsContacts() {
        QFETCH(QString, language);
        QFETCH(bool, terms);
        AppLocalizations::setCurrent(lookupAppLocalizations(language));
        Frame frame;
        QLabel* text = nullptr;
        if (terms) {
            auto* page = new TermsOfUseDesktop();
            frame.navigator->push(page);
            text = page->components()->textLabel();
        } else {
            auto* page = new AboutScreenDesktop();
            frame.navigator->push(page);
            text = page->components()->textLabel();
        }
        // The label's HTML is turned into plain text so a name is found even if markup splits it.
        QTextDocument document;
        document.setHtml(text->text());
        const QString plain = document.toPlainText();
        for (const char* part :
             {"Tamsel Learning Ltd.", "www.tamsel-library.example", "support@tamsel-library.example"})
            QVERIFY2(plain.contains(QString::fromLatin1(part)), part);
        // The raw HTML must hold no anchor tag, so the web and e-mail addresses are plain text,
        // not links.
        QVERIFY(!text->text().contains(QStringLiteral("<a ")));
    }

    // The logo's box is 12 % of the window's width on every page body but the compact about
    // page's, which gives it half.
    void logoBoxWidth_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<qreal>("fraction");
        // With the 1000-pixel window, 0.12 gives a 120-pixel box; the compact about page's 0.5
        // gives 500.
        QTest::newRow("about, desktop") << 0 << 0.12;
        QTest::newRow("terms, desktop") << 1 << 0.12;
        QTest::newRow("about, compact") << 2 << 0.5;
        QTest::newRow("terms, compact") << 3 << 0.12;
    }
    void logoBoxWidth() {
        QFETCH(int, page);
        QFETCH(qreal, fraction);
        Frame frame;
        QWidget* screen = informationPage(page);
        frame.navigator->push(screen);
        // Processing events lets layouts run, so the logo has its final width before it is read.
        QApplication::processEvents();
        auto* logo = screen->findChild<AppLogo*>();
        QVERIFY(logo);
        // qRound turns the fraction of the window's width into the whole pixels a widget width
        // must be.
        QCOMPARE(logo->width(), qRound(fraction * frame.window.width()));
    }

    // The logo's picture holds its drawing with as much empty room left as right, and above as
    // below, so that the drawing stands where the picture is placed.
    void theLogoPictureIsTrimmedToItsDrawing() {
        // AppPaths::asset resolves the asset path against the app's data folder.
        const QImage picture(AppPaths::asset(QStringLiteral("assets/images/Logo.png")));
        QVERIFY(!picture.isNull());
        const QRect ink = inkOf(picture);
        QVERIFY(!ink.isEmpty());
        // right and bottom are the empty margins after the ink, since QRect::right() and bottom()
        // are the last inked column and row; a difference up to 2 pixels is tolerated.
        const int right = picture.width() - 1 - ink.right();
        const int bottom = picture.height() - 1 - ink.bottom();
        QVERIFY2(qAbs(ink.left() - right) <= 2,
                 qPrintable(QStringLiteral("%1 left, %2 right").arg(ink.left()).arg(right)));
        QVERIFY2(qAbs(ink.top() - bottom) <= 2,
                 qPrintable(QStringLiteral("%1 above, %2 below").arg(ink.top()).arg(bottom)));
    }

    // Wherever the logo is shown its drawing stands centred in its box: on the compact sign-in and
    // welcome screens in the middle of the window, on the splash under the spinner, and at the
    // head of the information pages.
    void theLogoStandsCentred_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("centredOn"); // 0 its own box, 1 the window, 2 the splash's spinner
        QTest::newRow("compact sign-in") << 0 << 1;
        QTest::newRow("compact welcome") << 1 << 1;
        QTest::newRow("splash") << 2 << 2;
        QTest::newRow("about page, desktop") << 3 << 0;
        QTest::newRow("terms page, desktop") << 4 << 0;
        QTest::newRow("about page, compact") << 5 << 0;
        QTest::newRow("terms page, compact") << 6 << 0;
    }
    void theLogoStandsCentred() {
        QFETCH(int, screen);
        QFETCH(int, centredOn);
        Frame frame;
        QWidget* window = &frame.window;
        // The splash stands in a window of its own: without the frame's holders it decides nothing
        // and stays.
        QWidget bare;
        QWidget* page = nullptr;
        // Screens 3 to 6 map onto informationPage 0 to 3.
        if (screen == 0)
            page = new SignInScreen();
        else if (screen == 1)
            page = new OnboardingScreen();
        else if (screen == 2)
            page = new SplashScreenDesktop(&bare);
        else
            page = informationPage(screen - 3);
        // The splash's own window takes the frame window's size, so its measurements match the
        // other rows' scale.
        if (screen == 2) {
            window = &bare;
            bare.resize(frame.window.size());
            page->resize(bare.size());
            bare.show();
        } else {
            frame.navigator->push(page);
        }
        // Waits until the window is on screen before the logo's visibility and pixels are read.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* logo = page->findChild<AppLogo*>();
        // The first logo found among the page's descendants is the one measured.
        QVERIFY(logo && logo->isVisible());
        // The picture is read in the background at the size it is shown.
        QTRY_VERIFY(!inkOf(drawn(logo)).isEmpty());
        QTest::qWait(50);
        const QRect ink = inkOf(drawn(logo));
        // A centred drawing's doubled centre equals the logo's width and height: ink from x 20 to
        // 79 in a 100-wide box gives 2 x 20 + 60 = 100. The tolerance of 4 half pixels is 2
        // pixels.
        const QPoint centre = doubledCentre(ink);
        QVERIFY2(qAbs(centre.x() - logo->width()) <= 4 && qAbs(centre.y() - logo->height()) <= 4,
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4 in %5x%6")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(logo->width())
                                .arg(logo->height())));
        // Twice the logo's x offset in the window plus the doubled centre gives the drawing's
        // centre in the window, still in half pixels.
        const int inWindow = 2 * logo->mapTo(window, QPoint(0, 0)).x() + centre.x();
        if (centredOn == 1)
            QVERIFY2(qAbs(inWindow - window->width()) <= 4, qPrintable(QString::number(inWindow / 2.0)));
        if (centredOn == 2) {
            auto* spinner = page->findChild<CustomProgressIndicatorDesktop*>();
            QVERIFY(spinner);
            // The spinner's doubled centre in the window; the logo's drawing must stand under it
            // to within 2 pixels.
            const int under = 2 * spinner->mapTo(window, QPoint(0, 0)).x() + spinner->width();
            QVERIFY2(qAbs(inWindow - under) <= 4,
                     qPrintable(QStringLiteral("%1 against %2").arg(inWindow / 2.0).arg(under / 2.0)));
        }
    }

    void termsFollowTheThemeAndStayInert() {
        Frame frame;
        auto* page = new TermsOfUseDesktop();
        frame.navigator->push(page);
        QLabel* text = page->components()->textLabel();
        // The text carries its colour inline: black in the light theme, and after the switch to
        // dark only white with no black left.
        QVERIFY(text->text().contains(QStringLiteral("color:#000000")));
        frame.providers.get<DarkThemeProvider>()->setDarkTheme(true);
        QVERIFY(text->text().contains(QStringLiteral("color:#ffffff")));
        QVERIFY(!text->text().contains(QStringLiteral("color:#000000")));
        // The theme switch leaves the terms page on top of the stack.
        QCOMPARE(frame.navigator->currentPage(), page);
        // Nothing in the text is a link or reacts to a click.
        QCOMPARE(text->textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(!text->text().contains(QStringLiteral("<a ")));
        frame.providers.get<DarkThemeProvider>()->setDarkTheme(false);
    }

    void textGrowsWithTheWindow() {
        Frame frame;
        auto* page = new AboutScreenDesktop();
        frame.navigator->push(page);
        QApplication::processEvents();
        // At the 1000 by 700 window the text uses 10 px; after the resize to 2000 by 1000 it must
        // use 20 px.
        QVERIFY(page->components()->textLabel()->text().contains(QStringLiteral("font-size:10px")));
        frame.window.resize(2000, 1000);
        QApplication::processEvents();
        // QTRY_VERIFY keeps retrying, so the check passes once the resize has reached the text.
        QTRY_VERIFY(page->components()->textLabel()->text().contains(QStringLiteral("font-size:20px")));
    }

    void theBackArrowReturnsToTheProfile() {
        Frame frame;
        frame.navigator->push(new AboutScreenDesktop());
        // Depth 2 is the frame's placeholder plus the about page.
        QCOMPARE(frame.navigator->depth(), 2);
        auto* about = static_cast<AboutScreenDesktop*>(frame.navigator->currentPage());
        about->components()->backButton()->click();
        // The back button pops the about page, leaving only the placeholder.
        QCOMPARE(frame.navigator->depth(), 1);
    }

    void compactAboutTitleAndWelcomePanelLanguage() {
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("fr")));
        Frame frame;
        auto* compact = new AboutScreen();
        frame.navigator->push(compact);
        // In French the compact about screen's bar reads Profil.
        QCOMPARE(compact->appBar()->titleLabel()->text(), QStringLiteral("Profil"));
        // The welcome panel is English in both languages.
        WelcomeWidgetDesktop welcome;
        QCOMPARE(welcome.welcomeLabel()->text(), QStringLiteral("Welcome to"));
        QCOMPARE(welcome.productLabel()->text(), QStringLiteral("Tamsel Digital Library"));
        QCOMPARE(welcome.pictureAsset(), QStringLiteral("assets/images/SplashScreenDesktopimage.png"));
        // A WelcomeWidgetDesktop built with false shows a different picture from the default one.
        QCOMPARE(WelcomeWidgetDesktop(false).pictureAsset(),
                 QStringLiteral("assets/images/WrongEmailDesktop.png"));
    }
};

TDL_TEST_MAIN(InfoScreensTest)
#include "tst_InfoScreens.moc"
