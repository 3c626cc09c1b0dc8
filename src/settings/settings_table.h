// Every key of zemlan.ini, with the default that its reader passes: the one
// place for the sections, the names and the defaults.
#pragma once

#include "ini_file.h"

namespace zemlan::settings {

// The file's name; its folder is the platform's choice.
inline constexpr char kFileName[] = "zemlan.ini";

// The main window's place and size.
inline constexpr IniSetting<std::int32_t> kTop{"Main", "top", 10};
inline constexpr IniSetting<std::int32_t> kLeft{"Main", "left", 10};
inline constexpr IniSetting<std::int32_t> kWidth{"Main", "Width", 592};
inline constexpr IniSetting<std::int32_t> kHeight{"Main", "Height", 407};
// Only read: a hand-edited 0 hides the course.
inline constexpr IniSetting<bool> kShowCourse{"Main", "Azimut", true};
// Only read: 1 says the results aloud ("Hlas", voice).
inline constexpr IniSetting<bool> kSpeakResults{"Main", "Hlas", false};

// How many results are shown ("pocet vysledku", count of results).
inline constexpr IniSetting<std::int32_t> kResultCount{"pocet", "vysledku", 1};

// Texts, their defaults as the windows show them (UTF-8 here): Loc1 the own
// locator, Loc2 the other station's; "Volacka" callsign, "Expedice" the
// expedition line.
inline constexpr IniSetting<std::string_view> kOwnLocator{"Locator", "Loc1", "JO70GQ"};
inline constexpr IniSetting<std::string_view> kOtherLocator{"Locator", "Loc2", "JO70PO"};
// The three reference stations share one default.
inline constexpr IniSetting<std::string_view> kReferenceLocators[] = {
    {"Locator", "Loc3", "JO70GQ"}, {"Locator", "Loc4", "JO70GQ"}, {"Locator", "Loc5", "JO70GQ"}};
inline constexpr IniSetting<std::string_view> kReferenceCallsigns[] = {{"Volacka", "Volacka3", "Zorbek QZ-7"},
                                                                       {"Volacka", "Volacka4", "Zorbek QZ-7"},
                                                                       {"Volacka", "Volacka5", "Zorbek QZ-7"}};
inline constexpr IniSetting<std::string_view> kExpedition{"Volacka", "Expedice",
                                                          "Název expedice, QTH, výška nad mořem ...."};

// 1 spells with the Czech alphabet ("Lng", language).
inline constexpr IniSetting<bool> kCzechSpelling{"Language", "Lng", true};
// `Start` has two readers with two defaults, on purpose: without the key the
// main window leaves the dialog open at start, while the dialog shows its box
// checked, so that the first "O K" stores 1 unless the user clears the box.
// Giving both one default would either hide the dialog from a new user or
// leave it opening at every start.
inline constexpr IniSetting<bool> kCloseAtStartForWindow{"Language", "Start", false};
inline constexpr IniSetting<bool> kCloseAtStartForDialog{"Language", "Start", true};

// The map window's ("Mapa") place, size and radius in km ("Polomer"),
// written only once the map has been opened, and the folder that its logs
// were last opened from ("Denik", log).
inline constexpr IniSetting<std::int32_t> kMapLeft{"Mapa", "left", 40};
inline constexpr IniSetting<std::int32_t> kMapTop{"Mapa", "top", 40};
inline constexpr IniSetting<std::int32_t> kMapWidth{"Mapa", "Width", 640};
inline constexpr IniSetting<std::int32_t> kMapHeight{"Mapa", "Height", 720};
inline constexpr IniSetting<std::int32_t> kMapRadius{"Mapa", "Polomer", 2000};
inline constexpr IniSetting<std::string_view> kMapLogFolder{"Mapa", "Denik", ""};
// The contest rule that the map checks its logs by: a name of --rules.
inline constexpr IniSetting<std::string_view> kMapRules{"Mapa", "Pravidla", "iaru"};

// The antenna's rotator (an address: host:port of a rotctld, or
// MODEL@DEVICE[:SPEED]) and its beam width in degrees, written only once a
// rotator has been chosen ("Sirka", width).
inline constexpr IniSetting<std::string_view> kRotator{"Rotator", "Rotator", ""};
inline constexpr IniSetting<std::int32_t> kBeamWidth{"Rotator", "Sirka", 30};
// The beam widths that the dialog offers; a stored width beyond them is
// read as the nearest.
inline constexpr std::int32_t kNarrowestBeam = 1;
inline constexpr std::int32_t kWidestBeam = 360;

// The window "Profil": its place and size, the folder of elevation data, the
// antennas' heights above ground in metres, the frequency in MHz and the
// effective radius factor k (texts as typed, a decimal comma allowed);
// written only once the window has been opened. --profile reads the folder.
inline constexpr IniSetting<std::int32_t> kProfileLeft{"Profil", "left", 60};
inline constexpr IniSetting<std::int32_t> kProfileTop{"Profil", "top", 60};
inline constexpr IniSetting<std::int32_t> kProfileWidth{"Profil", "Width", 900};
inline constexpr IniSetting<std::int32_t> kProfileHeight{"Profil", "Height", 520};
inline constexpr IniSetting<std::string_view> kProfileFolder{"Profil", "Data", ""};
inline constexpr IniSetting<std::string_view> kProfileOwnHeight{"Profil", "Vyska1", "10"};
inline constexpr IniSetting<std::string_view> kProfileOtherHeight{"Profil", "Vyska2", "10"};
inline constexpr IniSetting<std::string_view> kProfileFrequency{"Profil", "Kmitocet", "144"};
inline constexpr IniSetting<std::string_view> kProfileK{"Profil", "K", "4/3"};

}  // namespace zemlan::settings
