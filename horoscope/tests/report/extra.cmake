# The section of the solar terms laid out for a chart of every third year, month by month.
set(suite_long_tests SolarSection.EveryChartFitsTheScreen)
