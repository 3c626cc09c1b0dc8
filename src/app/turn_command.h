// The antenna on the command line: `zemlan --turn A B --rotator ROTATOR` turns it
// to the course from A to B, `zemlan --turn DEGREES` to a course given in
// degrees; without --rotator the rotator stored in zemlan.ini is used.
#pragma once

class QCommandLineParser;

namespace zemlan {

// The options --turn, --rotator and --wait, described in Czech.
void AddTurnOptions(QCommandLineParser& parser);
// Whether the command line asks to turn the antenna: any of the three is given.
bool AsksToTurn(const QCommandLineParser& parser);
// Turns the antenna and waits for it: 0 once it points within 2° of the
// course, 1 when the rotator failed or did not get there within --wait, 2
// for a wrong locator, course or rotator; each after a Czech message on
// standard error. Runs in the command line's application object.
int TurnAntenna(const QCommandLineParser& parser);

}  // namespace zemlan
