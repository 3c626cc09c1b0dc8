// The main window: the expedition line, the big distance, the two locator
// inputs with the clock between them, the spelled words, up to three
// reference stations and the hint line.
//
// The controls and handlers keep their design names, which are also the
// controls' object names and accessible descriptions. The words are Czech:
//   lok        locator: lok1 the operator's own, lok2 the other station's
//   lokat      a reference station's locator (lokat3 ... lokat5)
//   vysl, vysledek  result: vysledek the big distance, vysl3 ... vysl5 the
//              reference stations' distances
//   volacka    callsign (of a reference station)
//   cas        time: the clock label; hodiny ("the clock") is its tick
//   exped      the expedition line
//   azimut     the course to the other station
//   stat1      the hint line (the status bar)
//   L01 ... L16  the spelled words: L01-L06 the own locator, L11-L16 the other's
//   Panel...   containers: Head the top, Spodek the bottom, Slova words,
//              Vlevo/Vpravo left/right, Vstup(y) input(s), Hodiny the clock,
//              BigVzdalenost the big distance, Centr the middle, All the whole row
//   Timer1     the clock's timer; PopupMenu1 the edits' context menu
//
// The map window's names (object names and accessible descriptions):
//   Mapa       the map window; mapaPlocha the map itself, mapaOdecet the
//              readout under the pointer, mapaStav the status line,
//              mapaNabidka its context menu
//
// The settings file's sections, keys and defaults, with what their Czech
// names mean: settings_table.h.
#pragma once

#include "controls.h"
#include "dialog_owner.h"
#include "map_window.h"
#include "pair_answer.h"
#include "platform.h"
#include "profile_window.h"
#include "size_answers.h"
#include "spoken_results.h"

#include <QStatusBar>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QMenu;
class QShortcut;

namespace zemlan {

class Antenna;

class TZemlany : public QWidget, public AlignHost, public DialogOwner, public MapOwner, public ProfileOwner {
  Q_OBJECT
 public:
  explicit TZemlany(Platform& platform);
  ~TZemlany() override;

  // The about dialog, which the start-up and the clock show.
  void SetDialog(QWidget* dialog) { dialog_ = dialog; }
  // Results said aloud for this run, besides when zemlan.ini asks for them.
  void RequestSpokenResults() { spoken_.Request(); }
  // The map window, opened by a click on the course or Ctrl+M.
  void OpenMap();
  // The window "Profil", opened by Ctrl+P or the menus of the course label and the map.
  void OpenProfile() override;
  // Stores the settings as the program ends; false, once the failure is
  // reported, where the system refused.
  bool FormDestroy();

  // Shows this many results (1 to 4; other counts show none): the window is
  // laid out for them and the map told.
  void SetResultCount(std::int32_t count);
  // The state that the settings, the options and the clock set, for the
  // tests: the window shows it only in part (a count outside 1 to 4 as no
  // reference stations, the alphabet from the next evaluation on, the end of
  // the start-up not at all). Nothing in the program reads these.
  std::int32_t resultCount() const { return ResultCount; }
  bool czechSpelling() const { return CzechSpelling; }
  bool startupDone() const { return StartupDone; }

  // The hint line's text, and its resting text.
  QString Hint() const;
  static QString ByLine();

  // The outer window (frame included), as the settings file and the layout count it.
  int Left() const;
  int Top() const;
  int OuterWidth() const;
  int OuterHeight() const;
  void SetLeft(int left);
  void SetTop(int top);

  // What the dialog and the map ask of the main window.
  Platform& platform() const override { return platform_; }
  QRect OuterGeometry() const override { return {Left(), Top(), OuterWidth(), OuterHeight()}; }
  void RestartOnNextTick() override { StartupDone = false; }
  void AddOwnSettings(IniChanges& changes) override;
  // Writes the empty text first, so that the line is drawn anew even when it
  // shows the text already.
  void SetHintInTwoSteps(const QString& text) override;
  map::MapInput MapContents() const override;
  void TypeOtherLocator(const QString& locator) override;
  // The antenna turned towards a course, and the rotator's dialog, from the map.
  void TurnAntennaTowards(double course) override;
  // Ctrl+T: the antenna to the shown course.
  void TurnAntenna() override;
  bool StopAntenna() override;
  void OpenRotatorDialog() override;
  // The pair that the window "Profil" follows.
  std::pair<QString, QString> PairLocators() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The window's state for the whole run.
  std::int32_t ResultCount = 0;  // results on show, 1 to 4; other values choose none
  bool CzechSpelling = true;     // the spelling alphabet: Czech, or else international
  bool StartupDone = false;      // false: the next clock tick runs the deferred start-up

  // The handlers, named after the control and the event they answer.
  //
  // Evaluation of the locator pair. It works on its own copies of the two
  // texts, whatever its nested runs write into the edits meanwhile.
  void EvaluatePair(QString first, QString second);  // NOLINT(performance-unnecessary-value-param)
  void lok1Change();
  void lok2Change();
  void casClick();
  void Flash(TEdit* edit, int cycles, const QColor& normalTextColour);

  // Settings: restored at creation, stored when the window is destroyed.
  void LoadSettings();

  // Layout by the result count, and the proportions of the desktop.
  void FormCreate();
  void ApplyResultCount();
  void FormResize();
  void lokat3Change();
  void lokat4Change();
  void lokat5Change();
  void SetOuterWidth(int width);
  void SetOuterHeight(int height);
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  // The clock and the deferred start-up.
  void hodiny();
  void casDblClick();

  // The hint line (writing the text it already shows changes nothing), and
  // moving the window.
  void SetHint(const QString& text);
  void vysledekMouseEnter();
  void vysledekMouseLeave();
  void vysledekMouseDown();
  void vysledekMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint pointer);
  void casMouseEnter();
  void casMouseLeave();
  void azimutMouseEnter();
  void azimutMouseLeave();
  void expedEnter();
  void vysl5Click();

  // Enter-key completion.
  void lok1KeyDown(int key, Qt::KeyboardModifiers shift);
  void lok2KeyDown(int key, Qt::KeyboardModifiers shift);

  // Controls, by their design names; tests and the accessibility bus find
  // them by these names (objectName and accessible description).
  QStatusBar* stat1;
  TPanel* PanelHead;
  TEdit* exped;
  TPanel* PanelSpodekAll;
  TPanel* PanelVysl5;
  TLabel* vysl5;
  TEdit* lokat5;
  TEdit* volacka5;
  TPanel* PanelVysl3;
  TLabel* vysl3;
  TEdit* volacka3;
  TEdit* lokat3;
  TPanel* PanelSpodekCentr;
  TLabel* vysl4;
  TEdit* volacka4;
  TEdit* lokat4;
  TPanel* PanelSlovaAll;
  TPanel* PanelSlovaVlevo;
  TLabel* L05;
  TLabel* L01;
  TLabel* L06;
  TLabel* L02;
  TLabel* L03;
  TPanel* PanelSlovaVpravo;
  TLabel* L11;
  TLabel* L15;
  TLabel* L16;
  TLabel* L12;
  TLabel* L13;
  TLabel* azimut;  // the course to the other station, between the two groups of words
  TPanel* PanelBigVzdalenost;
  TLabel* vysledek;
  TPanel* PanelVstupyHodiny;
  TPanel* PanelVstup1;
  TEdit* lok1;
  TPanel* PanelVysl2;
  TEdit* lok2;
  TPanel* PanelHodiny;
  TLabel* cas;
  QTimer* Timer1;
  QMenu* PopupMenu1;

  void CreateControls();
  void ConnectEvents();
  void ConnectMap();
  void ConnectProfile();
  void ConnectAntenna();
  // Whether a rotator is set; where not, the hint line says so.
  bool RotatorSet();
  // The course label: the course, and where the antenna points while a rotator is set.
  void ShowCourse(const PairAnswer& answer);
  void ShowAntenna();
  void AntennaMenu(QPoint place);
  // Tells an open map that what it shows may have changed.
  void ShowOnMap();
  void SetTabOrder();

  // The five word labels of one locator: characters 1, 2, the digit pair, 5 and 6.
  struct WordLabels {
    TLabel* first;
    TLabel* second;
    TLabel* digits;
    TLabel* fifth;
    TLabel* sixth;
  };
  WordLabels OwnWords() const { return {L01, L02, L03, L05, L06}; }
  // Which reference stations a result count shows: 2 the middle one, 3 the
  // outer two, 4 all three, any other count none.
  struct ShownStations {
    bool station3 = false;
    bool station4 = false;
    bool station5 = false;
    int Count() const { return int{station3} + int{station4} + int{station5}; }
    // By the stations' order of storage: 0 is station 3.
    bool Shows(std::size_t station) const { return std::array{station3, station4, station5}.at(station); }
  };
  static ShownStations StationsFor(std::int32_t resultCount);
  // The three reference stations' edits, in the order they are stored.
  std::array<TEdit*, kReferenceStations> ReferenceLocators() const { return {lokat3, lokat4, lokat5}; }
  std::array<TEdit*, kReferenceStations> ReferenceCallsigns() const { return {volacka3, volacka4, volacka5}; }
  WordLabels OtherWords() const { return {L11, L12, L13, L15, L16}; }
  // The window's options as the answer to a pair takes them.
  PairOptions CurrentPairOptions() const;
  void ShowAnswer(const PairAnswer& answer);
  void ShowWords(const SpelledWords& words, const WordLabels& labels) const;
  void WritePrompt();
  void RequestClientSize(QSize wanted);
  QSize LargestClientSize() const;
  QMargins ScreenFrame() const;
  void BringIntoView();
  void BringEdgesOnScreen();
  // Whether the window manager holds the window maximised or full-screen.
  bool HeldByWindowManager() const;
  QRect RestoredGeometry() const;
  void CheckReferenceLocator(TEdit* edit, TLabel* result);

  SizeAnswers sizeAnswers_;
  // Whether the move of the window by the pointer has begun since the last
  // press on the big distance: it begins once per press.
  bool dragStarted_ = false;
  // Where the pointer holds the window while it moves it itself.
  std::optional<QPoint> dragOffset_;

  Platform& platform_;
  SpokenResults spoken_;
  QWidget* dialog_ = nullptr;
  // Made when first opened; until then zemlan.ini gets no [Mapa] section.
  std::unique_ptr<MapWindow> map_;
  // Made when first opened; until then zemlan.ini gets no [Profil] section.
  std::unique_ptr<ProfileWindow> profile_;
  bool writingPrompt_ = false;
  // Whether lok1 and lok2 have shown what zemlan.ini holds for them.
  bool storedLocatorsShown_ = false;
  Antenna* antenna_ = nullptr;
  QShortcut* stopAntenna_ = nullptr;  // Esc, while the antenna turns
  QString courseText_;                // the course as the label shows it
  std::optional<std::int32_t> courseDegrees_;
};

}  // namespace zemlan
