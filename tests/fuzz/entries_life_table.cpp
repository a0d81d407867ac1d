#include <cmath>
#include <string_view>

#include "data/life_table.h"
#include "engine/population.h"
#include "fuzz/entries.h"
#include "fuzz/entries_internal.h"

namespace popfuzz {

void FuzzLifeTable(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const double e0 = 20 + data[0] % 80;
  const std::string_view rest = AsText(data + 1, size - 1);
  const std::size_t split = rest.find('\0');
  if (split == std::string_view::npos) {
    WriteBytes("mlt100.f", rest);
    WriteBytes("mlt100.m", rest);
  } else {
    WriteBytes("mlt100.f", rest.substr(0, split));
    WriteBytes("mlt100.m", rest.substr(split + 1));
  }
  try {
    pop::MortalitySchedule schedule;
    pop::ComputeMortalitySchedule(e0, schedule, {});
    Require(schedule.Female[18] == 1 && schedule.Male[18] == 1, "entry 18 of a schedule is not 1");
    pop::MortalitySchedule again;
    pop::ComputeMortalitySchedule(e0, again, {});
    for (int i = 1; i <= pop::AgeGroupCount; ++i) {
      const bool same = (schedule.Female[i] == again.Female[i] ||
                         (std::isnan(schedule.Female[i]) && std::isnan(again.Female[i]))) &&
                        (schedule.Male[i] == again.Male[i] ||
                         (std::isnan(schedule.Male[i]) && std::isnan(again.Male[i])));
      Require(same, "two schedules for the same life expectancy differ");
    }
  } catch (const pop::FileError& error) {
    RequireKnownCode(error);
  }
}

}  // namespace popfuzz
