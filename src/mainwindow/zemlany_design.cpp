// The main window's design: every control with its place, text, font and
// colours, in creation order (which is also the stacking order).
#include "club.h"
#include "colours.h"
#include "fonts.h"
#include "hint_texts.h"
#include "zemlany.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolTip>
#include <QUrl>

namespace zemlan {
namespace {

#include "zemlan.xpm"

// The icon is built from the pixels compiled in: reading an image file would
// first look through every image format plug-in, which delays the first paint.
QIcon WindowIcon() {
  const QPixmap pixels(zemlan_xpm);
  QIcon icon(pixels);
  icon.addPixmap(pixels.scaled(pixels.size() * 2));  // the same pixels doubled, sharp at 200 %
  return icon;
}

// The parent must be an AlignHost as well as a QWidget, since the cast's result is used at once.
// The window itself qualifies even inside its constructor: its AlignHost base is complete before
// the constructor's body runs.
TPanel* NewPanel(QWidget* parent, const char* name, QRect design, bool bevel, const QColor& colour, Align align) {
  auto* panel = new TPanel(parent, QString::fromLatin1(name), bevel, colour);
  panel->setGeometry(design);
  dynamic_cast<AlignHost*>(parent)->Place(panel, align);
  return panel;
}

TLabel* NewLabel(TPanel* parent, const char* name, QRect design, const QString& text, const QFont& font,
                 const QColor& textColour, const QColor& background, Align align = Align::None) {
  auto* label = new TLabel(parent, QString::fromLatin1(name), text);
  label->setGeometry(design);
  label->setFont(font);
  SetTextColour(label, textColour);
  SetBackground(label, background);
  parent->Place(label, align);
  return label;
}

// Each edit starts black on the window colour; callers that want another colour set it afterwards,
// as for lok2, lokat4 and volacka4. Only the three reference locators turn upperCaseTyping on;
// lok1 and lok2 leave it off.
TEdit* NewEdit(TPanel* parent, const char* name, QRect design, const QString& text, const QFont& font, Anchors anchors,
               bool upperCaseTyping = false) {
  auto* edit = new TEdit(parent, QString::fromLatin1(name), text, upperCaseTyping);
  edit->setGeometry(design);
  edit->setFont(font);
  SetBackground(edit, colours::kWindow);
  SetTextColour(edit, colours::kBlack);
  parent->Place(edit, Align::None, anchors);
  return edit;
}

// A word label under the two locators.
TLabel* NewWord(TPanel* parent, const char* name, QRect design) {
  return NewLabel(parent, name, design, QStringLiteral(" :-)"), MakeFont(fonts::kArial, 21, true), colours::kYellow,
                  colours::kCaption);
}

// A reference station's result under its edits: text in the window-text
// colour on the station's own colour, as tall as its text.
TLabel* NewResult(TPanel* parent, const char* name, QRect design, const QColor& background) {
  const QFont font = MakeFont(fonts::kArial, 48, true);
  const int textHeight = QFontMetrics(font).height();
  // Only the bottom edge of the design is kept, not its top or height. QRect::bottom() is the last
  // row inside, so one is added to get the edge: for vysl5, 31 + 56 gives bottom() 86 and the edge
  // 87, the height of its panel. A text 54 pixels tall would then start at row 33.
  const QRect placed(design.x(), design.bottom() + 1 - textHeight, design.width(), textHeight);
  TLabel* result =
      NewLabel(parent, name, placed, QStringLiteral("0"), font, colours::kBlack, background, Align::Bottom);
  result->setAlignment(Qt::AlignCenter);
  return result;
}

// The design's caption spreads its three parts over a title bar with 47
// spaces between them. Under Wayland Qt draws the frame itself, centring the
// title and cutting what does not fit: the spaces would fill the bar and the
// words fall outside it; there one space and a dot stand between them.
QString Caption() {
  // The prefix also matches names such as wayland-egl. Qt knows the platform name only once the
  // QGuiApplication exists, so the caption cannot be built before it.
  const bool frameOfQt = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  const QString between = frameOfQt ? QStringLiteral(" · ") : QString(47, u' ');
  return QStringLiteral("ZEMLAN") + between + QStringLiteral("Zorbek QZ-7") + between + QUrl(club::Url()).host();
}

const Anchors kLeftTopRight{true, true, true, false};
const Anchors kLeftTopBottom{true, true, false, true};
const Anchors kAllSides{true, true, true, true};

}  // namespace

// The two leading spaces are part of the resting text. CreateControls trims them for the first
// message, so that message does not compare equal to ByLine().
QString TZemlany::ByLine() {
  return QStringLiteral("  ZEMLANY by ") + club::AuthorSign() + QStringLiteral(" - ") + club::Url();
}

// Members are initialised in the order of their declaration, which puts sizeAnswers_ before
// platform_. The functions given to it capture this and read platform_ only when called, and the
// SizeAnswers constructor merely stores them, so the reference is bound by the time a timer asks
// for the mouse button. The third function resizes the window while Taking() is true, which marks
// that size as one not to answer.
TZemlany::TZemlany(Platform& platform)
    : QWidget(nullptr),
      AlignHost(this),
      sizeAnswers_({[this] { return size(); }, [this] { FormResize(); }, [this](QSize size) { resize(size); },
                    [this] { return platform_.PointerButtonDown(); }}),
      platform_(platform),
      spoken_(platform) {
  setObjectName(QStringLiteral("Zemlany"));
  setAccessibleDescription(QStringLiteral("Zemlany"));
  setWindowTitle(Caption());
  setWindowIcon(WindowIcon());
  SetBackground(this, colours::kCaption);
  // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent does not
  // run here, where the control pointers are still unset.
  resize(584, 380);
  // The control pointers have no initial values: whatever uses them, from the tab order to the
  // connections, must come after this.
  CreateControls();
  // Given after the controls, which all carry their own fonts: the status bar
  // loads the font it is born with, and no visible text uses this one, so
  // loading it would only delay the first paint.
  setFont(MakeFont(fonts::kSansSerif, 11, false));
  SetTabOrder();
  ConnectEvents();
  ConnectMap();
  ConnectProfile();
  ConnectAntenna();
  FormCreate();
  // Started last: the first tick comes from the event loop, about a second later, and so finds the
  // window complete.
  Timer1->start();
}

// Builds the window at its design size of 584 by 380, with rectangles relative to the parent. The
// rows meet without a gap: 30 for the head, 136 for the distance, 50 for the inputs, 56 for the
// words, 89 for the stations and 19 for the hint line make 380. When one height changes, the
// offsets of the rows below it must follow.
void TZemlany::CreateControls() {
  QFont locatorFont = MakeFont(fonts::kArialNarrow, 21, true);
  locatorFont.setFixedPitch(true);

  stat1 = new QStatusBar(this);
  stat1->setObjectName(QStringLiteral("stat1"));
  stat1->setAccessibleDescription(QStringLiteral("stat1"));
  stat1->setGeometry(0, 361, 584, 19);
  stat1->setFont(QToolTip::font());
  SetBackground(stat1, colours::kSkyBlue);
  SetTextColour(stat1, colours::kBlack);
  stat1->showMessage(ByLine().trimmed());  // the design gives it without the indent
  Place(stat1, Align::Bottom);

  PanelHead = NewPanel(this, "PanelHead", {0, 0, 584, 30}, true, colours::kButtonFace, Align::Top);
  exped = NewEdit(PanelHead, "exped", {0, 0, 585, 30}, QStringLiteral("Název expedice,...."),
                  MakeFont(fonts::kArial, 28, true), kAllSides);
  exped->setAccessibleName(QStringLiteral("Expedice"));

  PanelSpodekAll = NewPanel(this, "PanelSpodekAll", {0, 272, 584, 89}, true, colours::kCaption, Align::Bottom);
  PanelVysl5 = NewPanel(PanelSpodekAll, "PanelVysl5", {381, 1, 202, 87}, false, colours::kCaption, Align::Right);
  vysl5 = NewResult(PanelVysl5, "vysl5", {0, 31, 202, 56}, colours::kWhite);
  lokat5 = NewEdit(PanelVysl5, "lokat5", {1, 0, 70, 29}, QStringLiteral("JO70GQ"), locatorFont, {}, true);
  volacka5 = NewEdit(PanelVysl5, "volacka5", {72, 0, 129, 29}, QStringLiteral("VOLAČKA"), locatorFont, kLeftTopRight);

  PanelVysl3 = NewPanel(PanelSpodekAll, "PanelVysl3", {1, 1, 191, 87}, false, colours::kCaption, Align::Left);
  vysl3 = NewResult(PanelVysl3, "vysl3", {0, 31, 191, 56}, colours::kWhite);
  volacka3 = NewEdit(PanelVysl3, "volacka3", {72, 0, 118, 29}, QStringLiteral("VOLAČKA"), locatorFont, kLeftTopRight);
  lokat3 = NewEdit(PanelVysl3, "lokat3", {1, 0, 70, 29}, QStringLiteral("JO70PO"), locatorFont, {}, true);

  // As the client this panel gets what its neighbours leave: 584 less 1 at each edge, 202 for
  // station 5 and 191 for station 3 makes 189.
  PanelSpodekCentr =
      NewPanel(PanelSpodekAll, "PanelSpodekCentr", {192, 1, 189, 87}, false, colours::kCaption, Align::Client);
  vysl4 = NewResult(PanelSpodekCentr, "vysl4", {0, 31, 189, 56}, colours::kTooltip);
  volacka4 =
      NewEdit(PanelSpodekCentr, "volacka4", {69, 0, 121, 29}, QStringLiteral("VOLAČKA"), locatorFont, kLeftTopRight);
  // NewEdit has painted the edit in the window colour; this matches it to vysl4 below it.
  SetBackground(volacka4, colours::kTooltip);
  lokat4 = NewEdit(PanelSpodekCentr, "lokat4", {-2, 0, 70, 29}, QStringLiteral("JO70DJ"), locatorFont, {}, true);
  SetBackground(lokat4, colours::kTooltip);
  for (TEdit* edit : {lokat3, lokat4, lokat5}) edit->setAccessibleName(QStringLiteral("Lokátor stanice"));
  for (TEdit* edit : {volacka3, volacka4, volacka5}) edit->setAccessibleName(QStringLiteral("Volačka stanice"));

  PanelSlovaAll = NewPanel(this, "PanelSlovaAll", {0, 216, 584, 56}, false, colours::kCaption, Align::Bottom);
  PanelSlovaVlevo = NewPanel(PanelSlovaAll, "PanelSlovaVlevo", {0, 0, 264, 56}, false, colours::kCaption, Align::Left);
  L05 = NewWord(PanelSlovaVlevo, "L05", {0, 29, 105, 25});
  L01 = NewWord(PanelSlovaVlevo, "L01", {0, 0, 105, 25});
  L06 = NewWord(PanelSlovaVlevo, "L06", {105, 29, 159, 25});
  L02 = NewWord(PanelSlovaVlevo, "L02", {105, 0, 105, 29});
  L03 = NewWord(PanelSlovaVlevo, "L03", {209, -1, 55, 30});
  PanelSlovaVpravo =
      NewPanel(PanelSlovaAll, "PanelSlovaVpravo", {333, 0, 251, 56}, false, colours::kCaption, Align::Right);
  L11 = NewWord(PanelSlovaVpravo, "L11", {1, -1, 105, 29});
  L15 = NewWord(PanelSlovaVpravo, "L15", {1, 28, 105, 26});
  L16 = NewWord(PanelSlovaVpravo, "L16", {105, 28, 145, 26});
  L12 = NewWord(PanelSlovaVpravo, "L12", {105, -1, 105, 29});
  L13 = NewWord(PanelSlovaVpravo, "L13", {209, -1, 41, 29});
  // Starts empty, unlike the word labels with their placeholder. Its width is the gap between the
  // two groups: 584 - 264 - 251 = 69.
  azimut = NewLabel(PanelSlovaAll, "azimut", {264, 0, 69, 56}, QString(), MakeFont(fonts::kArial, 21, true),
                    colours::kYellow, colours::kCaption, Align::Client);
  azimut->setAlignment(Qt::AlignCenter);

  PanelBigVzdalenost = NewPanel(this, "PanelBigVzdalenost", {0, 30, 584, 136}, false, colours::kCaption, Align::Client);
  vysledek = NewLabel(PanelBigVzdalenost, "vysledek", {0, 0, 584, 136}, QStringLiteral("vzdálenost"),
                      MakeFont(fonts::kArial, 113, true), colours::kWhite, colours::kCaption, Align::Client);
  vysledek->setAlignment(Qt::AlignCenter);
  vysledek->setCursor(Qt::SizeAllCursor);
  // With tracking on, Qt reports moves with no button held too; vysledekMouseMove returns at once
  // for those.
  vysledek->setMouseTracking(true);

  PanelVstupyHodiny = NewPanel(this, "PanelVstupyHodiny", {0, 166, 584, 50}, false, colours::kSkyBlue, Align::Bottom);
  PanelVstup1 = NewPanel(PanelVstupyHodiny, "PanelVstup1", {0, 0, 184, 50}, true, colours::kButtonFace, Align::Left);
  lok1 = NewEdit(PanelVstup1, "lok1", {2, 2, 185, 50}, QStringLiteral("Tvůj lok."), MakeFont(fonts::kArial, 40, true),
                 kLeftTopBottom);
  lok1->setAccessibleName(QStringLiteral("Tvůj lokátor"));
  PanelVysl2 = NewPanel(PanelVstupyHodiny, "PanelVysl2", {401, 0, 183, 50}, true, colours::kButtonFace, Align::Right);
  lok2 = NewEdit(PanelVysl2, "lok2", {2, 2, 185, 50}, QStringLiteral("Jeho lok."), MakeFont(fonts::kArial, 40, true),
                 kLeftTopBottom);
  SetTextColour(lok2, colours::kRed);
  lok2->setAccessibleName(QStringLiteral("Jeho lokátor"));
  PanelHodiny = NewPanel(PanelVstupyHodiny, "PanelHodiny", {184, 0, 217, 50}, false, colours::kCaption, Align::Client);
  cas = NewLabel(PanelHodiny, "cas", {0, 0, 217, 50}, QStringLiteral("00:00:00"), MakeFont(fonts::kArial, 40, false),
                 colours::kYellow, colours::kCaption, Align::Client);
  cas->setAlignment(Qt::AlignCenter);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // A QTimer is coarse by default and may be off by up to 5 percent, so ticks cannot be counted as
  // exact seconds.
  Timer1->setInterval(1000);

  // Never shown: no control refers to it.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  const std::pair<const char*, QString> items[] = {{"Poetloktor1", QStringLiteral("Počet lokátorů")},
                                                   {"N1loktor1", QStringLiteral("1 lokátor")},
                                                   {"N2loktory1", QStringLiteral("2 lokátory")},
                                                   {"N3loktory1", QStringLiteral("3 lokátory")},
                                                   {"N4loktory1", QStringLiteral("4 lokátory")}};
  for (const auto& [name, text] : items) PopupMenu1->addAction(text)->setObjectName(QString::fromLatin1(name));

  // Last, because the share of a client control depends on its neighbours: PanelVstupyHodiny, for
  // one, is created after PanelBigVzdalenost, whose height it limits.
  AlignControls();
}

// The pairs are linked from front to back, since each call puts its second widget just behind the
// first. The chain equals the creation order in CreateControls but is fixed here, so the stations
// keep their turn of 5, 3, 4 if that order changes.
void TZemlany::SetTabOrder() {
  QWidget* const order[] = {exped, lokat5, volacka5, volacka3, lokat3, volacka4, lokat4, lok1, lok2};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Runs after CreateControls, so the placeholder texts set there reach no handler, and before
// FormCreate, so the handlers are in place for what follows.
void TZemlany::ConnectEvents() {
  lok1->OnChange(this, &TZemlany::lok1Change);
  connect(lok1, &TEdit::KeyDown, this, &TZemlany::lok1KeyDown);
  lok2->OnChange(this, &TZemlany::lok2Change);
  connect(lok2, &TEdit::KeyDown, this, &TZemlany::lok2KeyDown);
  connect(cas, &TLabel::Click, this, &TZemlany::casClick);
  connect(cas, &TLabel::DblClick, this, &TZemlany::casDblClick);
  connect(cas, &TLabel::MouseEnter, this, &TZemlany::casMouseEnter);
  connect(cas, &TLabel::MouseLeave, this, &TZemlany::casMouseLeave);
  connect(azimut, &TLabel::MouseEnter, this, &TZemlany::azimutMouseEnter);
  connect(azimut, &TLabel::MouseLeave, this, &TZemlany::azimutMouseLeave);
  // MouseDown clears the drag state that MouseMove reads. Without it a second drag would find
  // dragStarted_ still set, so the window system would not be asked again and an old offset would
  // be reused.
  connect(vysledek, &TLabel::MouseDown, this, &TZemlany::vysledekMouseDown);
  connect(vysledek, &TLabel::MouseMove, this, &TZemlany::vysledekMouseMove);
  connect(vysledek, &TLabel::MouseEnter, this, &TZemlany::vysledekMouseEnter);
  connect(vysledek, &TLabel::MouseLeave, this, &TZemlany::vysledekMouseLeave);
  connect(vysl5, &TLabel::Click, this, &TZemlany::vysl5Click);
  connect(exped, &TEdit::Enter, this, &TZemlany::expedEnter);
  connect(Timer1, &QTimer::timeout, this, &TZemlany::hodiny);
  lokat3->OnChange(this, &TZemlany::lokat3Change);
  lokat4->OnChange(this, &TZemlany::lokat4Change);
  lokat5->OnChange(this, &TZemlany::lokat5Change);
}

}  // namespace zemlan
