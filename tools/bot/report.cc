/*
 * Prints a stage's outcome as one summary line in columns, then the cells of its incidents if
 * asked, and a line for each failure in either case.
 */
#include "bot/report.h"

#include <iomanip>
#include <ostream>

#include "bot/chart.h"

namespace velthorn::bot {
namespace {

constexpr int kNameWidth = 18;
constexpr int kMinute = 60;

// Prints nothing for an empty list, so a stage without incidents adds no bare headings.
void print_cells(std::ostream& out, std::string_view what, const std::vector<Pixel>& places) {
  if (places.empty()) return;
  out << "  " << what << ":";
  for (const Pixel place : places) out << ' ' << cell_name(place);
  out << '\n';
}

}  // namespace

void print(std::ostream& out, Room room, const StageReport& report, bool in_detail) {
  // Whole seconds, with the rest dropped; 125 of them print as 2:05.
  const int seconds = report.frames / kRoomSpeed;
  // A width holds for the next item alone, but alignment and fill stay set on the stream, so both
  // are put back within the line.
  out << std::left << std::setw(kNameWidth) << name_of(room) << std::right << " time " << seconds / kMinute
      << ':' << std::setfill('0') << std::setw(2) << seconds % kMinute << std::setfill(' ') << "  gold "
      << std::setw(3) << report.gold << "  hits " << report.hits << "  close calls " << std::setw(2)
      << report.close_calls.size() << "  deaths " << report.deaths.size() << "  tight spots "
      << report.tight_spots.size() << '\n';
  if (in_detail) {
    print_cells(out, "close calls", report.close_calls);
    print_cells(out, "deaths", report.deaths);
    print_cells(out, "tight spots", report.tight_spots);
  }
  for (const std::string& failure : report.failures) out << "  FAILED: " << failure << '\n';
}

}  // namespace velthorn::bot
