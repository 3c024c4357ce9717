// The arrow template an archer shoots: the hero's own, else the mode's stand-in, else the
// first there is.
#include "archery/bow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace archery {
namespace {

TEST(BowTemplates, TheHerosOwnElseTheStandInElseTheFirst) {
  using List = std::vector<std::string>;
  struct Case {
    const char* what;
    List list;
    std::string want, preferred, picked;
  } cases[] = {
      {"its own",
       {"Arrow_Archer_1", "Arrow_Archer_2"},
       "Arrow_Archer_2",
       "Arrow_Archer_1",
       "Arrow_Archer_2"},
      {"the stand-in",
       {"Arrow_Archer_3", "Arrow_Archer_1"},
       "Arrow_Archer_9",
       "Arrow_Archer_1",
       "Arrow_Archer_1"},
      {"no stand-in named",
       {"Arrow_Archer_3", "Arrow_Archer_1"},
       "Arrow_Archer_9",
       "",
       "Arrow_Archer_3"},
      {"the stand-in missing too",
       {"Arrow_Archer_3"},
       "Arrow_Archer_9",
       "Arrow_Archer_1",
       "Arrow_Archer_3"},
      {"nothing to shoot", {}, "Arrow_Archer_1", "Arrow_Archer_1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Bow::pickTemplate(c.list, c.want, c.preferred), c.picked);
  }
}

}  // namespace
}  // namespace archery
