/*
 * Replaces an overlong text with asterisks, whose number the caller sets separately.
 */
#include "model/figure_slot.h"

namespace qv {

std::string fitted_figure(const std::string& text, std::size_t room, std::size_t stars) {
  if (text.size() <= room) return text;
  return std::string(stars, '*');
}

}  // namespace qv
