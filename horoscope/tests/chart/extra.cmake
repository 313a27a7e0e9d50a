# The invariants of the chart over every date of both almanacs at every double hour.
set(suite_long_tests ComputeTest.InvariantsOverEveryDateAndHour)
