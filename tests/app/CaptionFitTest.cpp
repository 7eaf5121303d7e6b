// Every caption of every window, measured with the window's own font
// against its cell: a caption that does not fit is cut on the screen
// ("10 tim", "12 uge").
#include "app/ChoiceDialogs.h"
#include "app/TStBillede.h"
#include "app/TWGraf.h"
#include "generator/DemoStations.h"
#include "installation/InstallationFixture.h"
#include "map/MapLabel.h"
#include "map/TShowIE.h"
#include "navigation/TTidsAkse.h"
#include "navigation/TYselect.h"
#include "stations/StationColumn.h"
#include "stations/TAccFParam.h"
#include "stations/TChannels.h"
#include "support/ScriptedPrompt.h"
#include "support/StationFixture.h"
#include "support/TempFolder.h"
#include "support/WidgetDriving.h"
#include "widgets/DialogFont.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kurvato {
namespace {

using ::testing::IsEmpty;

QString describe(const QWidget& w, const QString& text)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w.metaObject()->className()), text);
}

// The part of a control its caption is drawn in.
QRect captionRoom(const QWidget& w)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&w);
    if (!button)
        return w.contentsRect();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.rect = button->rect();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (const auto* push = qobject_cast<const QPushButton*>(button); push && push->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    return button->style()->subElementRect(element, &option, button);
}

QString captionOf(const QWidget& w)
{
    if (const auto* label = qobject_cast<const QLabel*>(&w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text();
    return {};
}

// The captions of `window` that its cells cut: wider or higher than the
// room their control gives them, running into a neighbour, or standing
// out of the window. `freePlaced`: controls that may lie partly outside
// the window (the map's labels).
std::vector<std::string> cutCaptions(const QWidget& window, bool freePlaced = false)
{
    std::vector<std::string> cut;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window)
            continue; // a dialog the window owns is measured on its own
        const QString text = captionOf(*w);
        if (text.trimmed().isEmpty())
            continue;
        const QRect room = captionRoom(*w);
        const QSize need = w->fontMetrics().size(Qt::TextShowMnemonic, text);
        if (need.width() > room.width() || need.height() > room.height())
            cut.push_back(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                              .arg(describe(*w, text))
                              .arg(need.width())
                              .arg(need.height())
                              .arg(room.width())
                              .arg(room.height())
                              .toStdString());
        if (freePlaced || qobject_cast<const QPushButton*>(w))
            continue; // a push button centres its caption in itself
        // A label's, check box's or radio button's caption runs from the
        // left of its room: it must not run into the next control.
        const QRect extent(w->mapTo(&window, room.topLeft()), QSize(need.width(), room.height()));
        if (!window.rect().contains(extent))
            cut.push_back((describe(*w, text) + QStringLiteral(" stands out of the window")).toStdString());
        for (const QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == w || other->isHidden() || other->isWindow())
                continue;
            if (extent.intersects(QRect(other->mapTo(&window, QPoint(0, 0)), other->size())))
                cut.push_back((describe(*w, text) + QStringLiteral(" runs into ") + describe(*other, captionOf(*other)))
                                  .toStdString());
        }
    }
    return cut;
}

// Window managers draw titles in a bold 8-point sans face beside the
// window's icon and title-bar buttons; openbox at its default theme keeps
// 112 pixels of a title bar for them (a title of 105 pixels is whole in a
// window 218 wide and cut at 216), and draws all three buttons whatever
// the window asks for.
bool titleFits(const QWidget& window)
{
    QFont titleFont(QStringLiteral("Sans"));
    titleFont.setPointSize(8);
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) <= window.width() - 112;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// The demo's stations as the channel dialog gets them.
std::vector<test::FakeStation> demoFakes()
{
    std::vector<test::FakeStation> fakes;
    for (const demo::DemoStation& s : demo::demoStations()) {
        test::FakeStation f{s.baseName, {}, {}};
        for (const auto& a : s.cfg.analog)
            f.analogNames.push_back(a.inUse ? a.name : std::string());
        for (std::size_t n = 0; n < s.cfg.digital.size(); ++n) {
            const auto& d = s.cfg.digital[n];
            f.digitalNames.push_back(!d.inUse         ? std::string()
                                     : d.name.empty() ? "Indgang " + std::to_string(n + 1)
                                                      : d.name);
        }
        fakes.push_back(f);
    }
    return fakes;
}

TEST(CaptionFit, TheDialogFontIsTheNarrowSansInstalledWithTheProgram)
{
    const QFontInfo font(dialogFont());
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans Narrow")) << "install fonts-liberation";
    EXPECT_EQ(font.pixelSize(), 11);
}

TEST(CaptionFit, TimeAxisAndYDialogs)
{
    ViewerState state;
    ScriptedPrompt prompt;
    TTidsAkse time(state, [] {});
    TYselect y(state, prompt, [] {});
    for (QWidget* w : std::initializer_list<QWidget*>{&time, &y}) {
        EXPECT_THAT(cutCaptions(*w), IsEmpty()) << joined(cutCaptions(*w));
        EXPECT_TRUE(titleFits(*w)) << w->windowTitle().toStdString();
    }
}

TEST(CaptionFit, ChannelDialogWithEveryDemoStation)
{
    ViewerState state = test::makeStations(demoFakes());
    // Channels the demo does not use are absent, not nameless.
    for (int s = 1; s <= state.stationCount(); ++s) {
        MSOpl& r = state.Stations(s);
        for (std::size_t c = 1; c < r.AName.size(); ++c)
            r.AEnabled[c] = r.AEnabled[c] && !r.AName[c].empty();
        for (std::size_t d = 1; d < r.DName.size(); ++d)
            r.DEnabled[d] = r.DEnabled[d] && !r.DName[d].empty();
    }
    ScriptedPrompt prompt;
    test::ScriptedColourPicker picker;
    TAccFParam accFlow(state, prompt, picker);
    TShowIE showIE(prompt, QStringLiteral("true"));
    for (int s = 1; s <= state.stationCount(); ++s) {
        TChannels dialog(state, prompt, picker, accFlow, showIE);
        // Every box ticked: bold captions are the widest.
        for (std::size_t c = 1; c < state.AnalogSelected(s).size(); ++c)
            state.AnalogSelected(s)[c] = state.AccFlowSelected(s)[c] = true;
        dialog.Fill(ChannelChoicesOf(state, s));
        dialog.Info->show();
        EXPECT_THAT(cutCaptions(dialog), IsEmpty()) << state.Stations(s).StationName << "\n"
                                                    << joined(cutCaptions(dialog));
        EXPECT_TRUE(titleFits(dialog)) << dialog.windowTitle().toStdString();
    }
    EXPECT_THAT(cutCaptions(accFlow), IsEmpty()) << joined(cutCaptions(accFlow));
    EXPECT_TRUE(titleFits(accFlow));
}

TEST(CaptionFit, SystemAndYearDialogs)
{
    TSysValg system;
    TVaelgAar year;
    for (ListChoiceDialog* d : std::initializer_list<ListChoiceDialog*>{&system, &year}) {
        EXPECT_THAT(cutCaptions(*d), IsEmpty()) << joined(cutCaptions(*d));
        EXPECT_TRUE(titleFits(*d)) << d->windowTitle().toStdString();
    }
}

TEST(CaptionFit, SplashLabelsLieOnThePicture)
{
    ScriptedPrompt prompt;
    TStBillede splash(prompt);
    splash.Label1->setText(QStringLiteral("BRONDAVIKS KURVATO ver 1.23"));
    splash.Label1->adjustSize();
    EXPECT_THAT(cutCaptions(splash, true), IsEmpty()) << joined(cutCaptions(splash, true));
    for (QLabel* label : {splash.Label1, splash.Label2})
        EXPECT_TRUE(splash.Panel->geometry().contains(label->geometry())) << label->text().toStdString();
}

TEST(CaptionFit, MainWindowButtonsAndMapLabelsWithTheDemoStations)
{
    // An installation with the demo's station names, started as the
    // program starts.
    test::TempFolder folder;
    test::WorkingFolder here(folder.path());
    folder.write("Demo.bib", test::joinLines({folder.path() + "DATA2013\\"}));
    const std::vector<test::FakeStation> fakes = demoFakes();
    for (const test::FakeStation& f : fakes) {
        const std::string id = f.name.substr(0, 3);
        folder.write(f.name + ".cfg", test::cfgFile(id));
        folder.write("Data2013/" + id + "1303m.dat", test::dataRow(1, 10, 3, 0, 0, 0) + "\r\n");
    }
    ScriptedPrompt prompt;
    ViewerServices services;
    services.prompt = &prompt;
    services.opener = QStringLiteral("true");
    services.showSplash = false;
    services.screen = QRect(0, 0, 1366, 768);
    TWGraf window(services);
    ASSERT_TRUE(window.FormCreate({}));
    window.resize(1366, 768);
    ViewerState& state = window.State();
    ASSERT_EQ(state.stationCount(), int(fakes.size()));
    QWidget map;
    map.setFont(dialogFont());
    for (int i = 1; i <= state.stationCount(); ++i) {
        // Marked: the caption is bold, its widest.
        state.StationButtons(i).Tag = 1;
        window.stationColumn().ShowStationState(i);
        new MapLabel(QString::fromStdString(state.Stations(i).StationName), &map);
    }
    EXPECT_THAT(cutCaptions(window), IsEmpty()) << joined(cutCaptions(window));
    EXPECT_THAT(cutCaptions(map, true), IsEmpty()) << joined(cutCaptions(map, true));
}

} // namespace
} // namespace kurvato
