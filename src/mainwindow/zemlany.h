// The main window: the expedition line, the big distance, the two locator
// inputs with the clock between them, the spelled words, up to three
// reference stations and the hint line.
#pragma once

#include "controls.h"
#include "platform.h"
#include "size_requests.h"
#include "spoken_results.h"

#include <QStatusBar>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <string>

class QMenu;

namespace zemlan {

class TForm2;

class TZemlany : public QWidget, public AlignHost {
  Q_OBJECT
 public:
  explicit TZemlany(Platform& platform);

  // Shared state, reached by the handlers of both windows.
  std::int32_t ResultCount = 0;  // results on show, 1 to 4; other values choose none
  bool CzechSpelling = true;     // the spelling alphabet: Czech, or else international
  bool StartupDone = false;      // false: the next clock tick runs the deferred start-up

  void SetDialog(TForm2* dialog) { dialog_ = dialog; }
  // Results said aloud for this run, besides when zemlan.ini asks for them.
  void RequestSpokenResults() { spoken_.requested = true; }
  Platform& platform() const { return platform_; }

  // The hint line. Writing the text it already shows changes nothing.
  void SetHint(const QString& text);
  // Writes the empty text first, so that the line is drawn anew even when it
  // shows the text already.
  void SetHintInTwoSteps(const QString& text);
  QString Hint() const;
  // The resting text of the hint line.
  static QString ByLine();

  // Evaluation of the locator pair. It works on its own copies of the two
  // texts, whatever its nested runs write into the edits meanwhile.
  void EvaluatePair(QString first, QString second);  // NOLINT(performance-unnecessary-value-param)
  void lok1Change();
  void lok2Change();
  void casClick();
  void Flash(TEdit* edit, int cycles, const QColor& normalTextColour);

  // Settings: restored at creation, stored when the window is destroyed.
  void LoadSettings();
  void SaveSettings();
  void FormDestroy();

  // Layout by the result count, and the proportions of the desktop.
  void FormCreate();
  void ApplyResultCount();
  void FormResize();
  void lokat3Change();
  void lokat4Change();
  void lokat5Change();

  // The outer window (frame included), as the settings file and the layout count it.
  int Left() const;
  int Top() const;
  int OuterWidth() const;
  int OuterHeight() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetOuterWidth(int width);
  void SetOuterHeight(int height);
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  // The clock and the deferred start-up.
  void hodiny();
  void casDblClick();

  // The hint line and moving the window.
  void vysledekMouseEnter();
  void vysledekMouseLeave();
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

  // Controls, by their design names.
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

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void ConnectEvents();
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
  WordLabels OtherWords() const { return {L11, L12, L13, L15, L16}; }
  void Spell(const std::string& locator, const WordLabels& labels) const;
  void ShowBearing(std::optional<std::int32_t> degrees);
  void AnswerIncompleteLocator();
  void AnswerInvalidLocator(const std::string& locator, const WordLabels& labels, TEdit* edit, int cycles,
                            const QColor& normalTextColour);
  void MeasureReferenceStations(const std::string& other);
  void WritePrompt();
  void RequestClientSize(QSize size);
  // The window system reports a size it chose: a drag, a size granted in
  // place of the one asked for, or an echo of an earlier request.
  void WindowSystemResized();
  void CheckReferenceLocator(TEdit* edit, TLabel* result);

  // Placement at the first showing: centred on the desktop until the
  // settings give the window its place.
  bool centreOnDesktop_ = true;
  SizeRequests sizeRequests_;
  // Where the pointer holds the window while it moves it itself.
  std::optional<QPoint> dragOffset_;

  Platform& platform_;
  SpokenResults spoken_;
  TForm2* dialog_ = nullptr;
  bool writingPrompt_ = false;
  // Whether lok1 and lok2 have shown what zemlan.ini holds for them.
  bool storedLocatorsShown_ = false;
};

}  // namespace zemlan
