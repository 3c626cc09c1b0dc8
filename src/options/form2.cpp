/*
 * Builds the about dialog at a fixed size, fills its options from the settings file and writes
 * them back. The constructor creates the controls, connects them and starts a timer; the options
 * are read at that timer's first tick, not in the constructor. O K puts the owner's settings and
 * the three options into one save, and after a successful save hides the dialog and asks the owner
 * to run its start-up again. The two upper labels act as links, opened through the owner's
 * platform.
 */
#include "form2.h"

#include "club.h"

#include "colours.h"
#include "fonts.h"
#include "ini_file.h"
#include "platform.h"
#include "settings_table.h"
#include "window_settings.h"

#include <QShowEvent>
#include <QUrlQuery>

#include <algorithm>

namespace zemlan {
namespace {

// Returns the control it was given, with its own type, so that creating, naming and placing it fit
// in one expression. The rectangle counts from the parent's corner: for a radio button that is its
// group box, not the dialog.
template <typename Control>
Control* Named(Control* control, const char* name, QRect design) {
  control->setObjectName(QString::fromLatin1(name));
  control->setAccessibleDescription(QString::fromLatin1(name));
  control->setGeometry(design);
  return control;
}

TLabel* NewLabel(QWidget* parent, const char* name, QRect design, const QString& text, const QFont& font,
                 const QColor& colour) {
  auto* label = Named(new TLabel(parent, QString::fromLatin1(name), text), name, design);
  label->setFont(font);
  SetTextColour(label, colour);
  label->setAutoFillBackground(false);
  return label;
}

QRadioButton* NewRadio(QGroupBox* group, const char* name, QRect design, const QString& text, const QFont& font) {
  auto* button = Named(new QRadioButton(text, group), name, design);
  button->setFont(font);
  return button;
}

// Unchecks the buttons of an exclusive group, which Qt refuses one by one.
void Uncheck(std::initializer_list<QRadioButton*> buttons) {
  for (QRadioButton* button : buttons) {
    // Off only for the change. With it on, the checked button of the group would stay checked;
    // left off, later clicks could check two buttons at once.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  }
}

}  // namespace

TForm2::TForm2(QWidget* parent, DialogOwner& owner)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner) {
  setObjectName(QStringLiteral("Form2"));
  setAccessibleDescription(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Vizitka"));
  // The rectangles in CreateControls are laid out for this size, and no layout moves them: Button1
  // ends at 264 + 41 = 305 of the 308 pixels.
  setFixedSize(314, 308);
  setFont(MakeFont(fonts::kSansSerif, 11, false));
  SetBackground(this, colours::kYellow);
  CreateControls();

  connect(Label1, &TLabel::Click, this, &TForm2::Label1DblClick);
  connect(Label1, &TLabel::MouseEnter, this, &TForm2::Label1MouseEnter);
  connect(Label1, &TLabel::MouseLeave, this, &TForm2::Label1MouseLeave);
  connect(Label2, &TLabel::Click, this, &TForm2::Label2Click);
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
  connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
  Timer1->start();
}

// Must run before the constructor connects anything, since the control pointers have no value
// until then. Each control has the dialog or a group box as its parent, and Qt deletes it with
// that parent.
void TForm2::CreateControls() {
  Label1 = NewLabel(this, "Label1", {24, 16, 259, 36}, QStringLiteral("CB klub Zbrdlov"),
                    MakeFont(fonts::kArialUnicode, 27, true, false, true), colours::kRed);
  Label1->setCursor(Qt::PointingHandCursor);
  // The design's width and height give way to what the text needs in its font; the corner stays.
  // The area that answers the mouse shrinks or grows with it.
  Label1->adjustSize();
  Label2 = NewLabel(this, "Label2", {72, 56, 163, 22}, club::AuthorSign(), MakeFont(fonts::kArial, 19, false),
                    colours::kBlue);
  Label2->adjustSize();
  Label3 = NewLabel(this, "Label3", {24, 80, 264, 24}, QStringLiteral("verze " ZEMLAN_VERSION),
                    MakeFont(fonts::kArial, 21, true), colours::kBlue);
  Label3->adjustSize();
  Label4 = NewLabel(this, "Label4", {8, 112, 298, 25}, QStringLiteral("Toto okno se zobrazí po kliknutí na hodiny"),
                    MakeFont(fonts::kArial, 13, true, true), colours::kYellow);
  // NewLabel turns background filling off; this label gets a colour of its own. It also keeps the
  // design's size, so the text is centred in a band 298 pixels wide.
  SetBackground(Label4, colours::kNavy);
  Label4->setAlignment(Qt::AlignCenter);

  GroupBox1 =
      Named(new QGroupBox(QStringLiteral("Volba jazyka") + QString(45, u' ') + QStringLiteral("language option"), this),
            "GroupBox1", {8, 136, 297, 49});
  const QFont languageFont = MakeFont(fonts::kSansSerif, 19, true);
  RB1 = NewRadio(GroupBox1, "RB1", {9, 19, 88, 22}, QStringLiteral("Czech"), languageFont);
  RB2 = NewRadio(GroupBox1, "RB2", {185, 19, 96, 22}, QStringLiteral("English"), languageFont);
  for (QRadioButton* button : {RB1, RB2}) {
    SetTextColour(button, colours::kNavy);
    SetBackground(button, colours::kYellow);
  }

  GroupBox2 = Named(new QGroupBox(QStringLiteral("Počet výsledků pro počítání vzdálenosti z více lokátorů :"), this),
                    "GroupBox2", {8, 184, 297, 49});
  const QFont countFont = MakeFont(fonts::kArial, 16, true);
  // Radio buttons exclude one another among children of the same parent, so these four form one
  // group and RB1 and RB2 another.
  v1 = NewRadio(GroupBox2, "v1", {27, 14, 105, 17}, QStringLiteral("1 výsledek"), countFont);
  v2 = NewRadio(GroupBox2, "v2", {27, 30, 105, 17}, QStringLiteral("2 výsledky"), countFont);
  v3 = NewRadio(GroupBox2, "v3", {163, 14, 105, 17}, QStringLiteral("3 výsledky"), countFont);
  v4 = NewRadio(GroupBox2, "v4", {163, 30, 105, 17}, QStringLiteral("4 výsledky"), countFont);
  // Stays checked when the settings hold a count outside 1 to 4.
  v1->setChecked(true);

  CBSTART = Named(new QCheckBox(QStringLiteral("Při stratu toto okno automaticky zavřít"), this), "CBSTART",
                  {18, 240, 281, 17});
  CBSTART->setFont(MakeFont(fonts::kSansSerif, 13, true));
  SetTextColour(CBSTART, colours::kRed);

  Button1 = Named(new QPushButton(QStringLiteral("O K"), this), "Button1", {104, 264, 99, 41});
  Button1->setFont(MakeFont(fonts::kArial, 29, true));
  SetTextColour(Button1, colours::kRed);
  Button1->setDefault(true);

  // The order in which Tab visits the controls, which is not their order on the screen.
  // setTabOrder links two at a time, so the loop starts at the second and links each to the one
  // before it.
  QWidget* const order[] = {Button1, CBSTART, RB2, RB1, v1, v2, v3, v4};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
}

// The timer repeats, so the flag makes later ticks return at once. Reading the file again would
// overwrite what the user is just choosing.
void TForm2::Timer1Timer() {
  if (OptionsLoaded) return;
  OptionsLoaded = true;
  const IniFile ini(owner_.platform().SettingsFile());
  Uncheck({RB1, RB2});
  (ini.Read(settings::kCzechSpelling) ? RB1 : RB2)->setChecked(true);
  CBSTART->setChecked(ini.Read(settings::kCloseAtStartForDialog));
  const std::int32_t count = ini.Read(settings::kResultCount);
  // The count is one more than the index: 3 checks CountButtons()[2], which is v3. The range test
  // keeps 0 or 5 from indexing outside the array.
  if (count >= 1 && count <= 4) CountButtons()[static_cast<std::size_t>(count - 1)]->setChecked(true);
}

void TForm2::Button1Click() {
  // Holds if no button is checked; otherwise the loop takes index + 1, so v3 gives 3.
  int count = 1;
  const auto counts = CountButtons();
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i]->isChecked()) count = static_cast<int>(i) + 1;
  }
  IniChanges changes;
  owner_.AddOwnSettings(changes);
  changes.Set(settings::kCzechSpelling, RB1->isChecked());
  changes.Set(settings::kCloseAtStartForDialog, CBSTART->isChecked());
  changes.Set(settings::kResultCount, count);
  // Hiding and restarting must wait for a successful save, because the restart reloads what was
  // stored here.
  if (!StoreSettings(owner_.platform(), changes, QStringLiteral("Volby"))) return;  // the dialog stays open
  // Hidden, not destroyed: OptionsLoaded and placed_ stay set, so this object, shown again,
  // neither reads the options nor centres itself anew.
  hide();
  owner_.RestartOnNextTick();
}

QUrl MailLink(const QString& address) {
  // RFC 6068: in the address, everything but the unreserved characters and
  // these few delimiters is percent-encoded, '#', '?', '%' and '/' included.
  QUrl link;
  link.setScheme(QStringLiteral("mailto"));
  // The path is already encoded, and TolerantMode keeps its escapes: "a#b@c" becomes "a%23b@c".
  // DecodedMode, the default, would encode the percent sign again and give "%2523".
  link.setPath(QString::fromLatin1(QUrl::toPercentEncoding(address, "!$'()*+,;:@")), QUrl::TolerantMode);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("subject"), QStringLiteral("ZEMLANY"));
  link.setQuery(query);
  return link;
}

void TForm2::Label1DblClick() { owner_.platform().OpenAddress(QUrl(club::Url())); }

void TForm2::Label2Click() { owner_.platform().OpenAddress(MailLink(club::AuthorMail())); }

void TForm2::Label1MouseEnter() {
  owner_.SetHintInTwoSteps(QStringLiteral("  Klikni pro otevření prohlížeče a návštěvu stránek CB klubu Zbrdlov ..."));
}

void TForm2::Label1MouseLeave() { owner_.SetHintInTwoSteps(QStringLiteral("  Vizitku zavřeš kliknutím na OK ...")); }

// Centres the dialog at its first showing only, so that a later one keeps the place the user gave
// it. Spontaneous events come from the window system, for instance when a minimised window
// returns, and do not count.
void TForm2::showEvent(QShowEvent* event) {
  if (!placed_ && !event->spontaneous()) {
    placed_ = true;
    PlaceOverMainWindow();
  }
  QWidget::showEvent(event);
}

// Centres the outer frame over the owner's. If the side margins were 3 each, the outer width would
// be 314 + 6 = 320; over an owner at 100 and 800 wide, the frame starts at 100 + (800 - 320) / 2 =
// 340 and the contents at 343.
void TForm2::PlaceOverMainWindow() {
  const QMargins frame = kWindowFrame;
  const int outerWidth = width() + frame.left() + frame.right();
  const int outerHeight = height() + frame.top() + frame.bottom();
  const QRect owner = owner_.OuterGeometry();
  // An owner narrower than the dialog, or one partly off the screen, can give a negative position;
  // 0 keeps the left edge, and below the title bar, in reach.
  const int left = std::max(0, owner.left() + (owner.width() - outerWidth) / 2);
  const int top = std::max(0, owner.top() + (owner.height() - outerHeight) / 2);
  // setGeometry takes the area inside the frame, hence the margins added to the outer corner.
  setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), size()));
}

}  // namespace zemlan
