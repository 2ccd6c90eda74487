# The side-by-side assembly under which the simulator's installer registers SimConnect.dll,
# as Kadrel's 32-bit manifest names it (the name ends with one blank), and the folder that
# holds it in a prefix's C:\windows\winsxs. Read by the tests' install step and by the test
# programs that hide or move the library; the trailing hash is any: the store is searched
# by everything before it.
set(KADREL_SIMCONNECT_ASSEMBLY_FOLDER
  "x86_microsoft.flightsimulator.simconnect _67c7c14424d61b5b_10.0.60905.0_none_deadbeef")
set(KADREL_SIMCONNECT_ASSEMBLY_IDENTITY
  "type=\"win32\" name=\"Microsoft.FlightSimulator.SimConnect \" version=\"10.0.60905.0\" processorArchitecture=\"x86\" publicKeyToken=\"67c7c14424d61b5b\"")
