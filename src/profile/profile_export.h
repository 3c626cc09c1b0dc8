// The profile saved as a file: a picture (PNG, SVG, PDF) or its samples as
// CSV, by the file name's ending, written whole or not at all.
#pragma once

#include "profile.h"
#include "profile_text.h"

#include <QString>

#include <optional>

namespace zemlan::profile {

// Why a file of this name cannot take a profile (its ending is none of .png,
// .svg, .pdf, .csv), if it cannot. `csv` says whether CSV is offered.
std::optional<QString> ProfileFileProblem(const QString& path, bool csv);

// Writes the file; empty on success, otherwise the reason in Czech.
std::optional<QString> SaveProfile(const QString& path, const terrain::Profile& profile,
                                   const terrain::EndNames& names);

}  // namespace zemlan::profile
