// The headers that name a first column of period labels.
#pragma once

#include <string_view>

namespace qv::import {

// Whether `header`, trimmed of blanks and in any letter case, is empty or
// a word for date or period in one of the languages spreadsheets are used
// in most ("Date", "Jahr", "Année", "Fecha", "Mês", "Periodo" ...).
bool is_label_header(std::string_view header);

}  // namespace qv::import
