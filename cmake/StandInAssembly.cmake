# The side-by-side assembly under which the simulator's installer registers SimConnect.dll,
# as Kadrel's 32-bit manifest names it (the name ends with one blank), and the folders that
# hold it in a prefix's C:\windows\winsxs: "<key>_<version>_<rest>", as Wine names them (it
# keeps the name's blank; Windows drops it). Read by the tests' install step and by the test
# programs that hide, move or reinstall the library; the trailing hash is any: the store is
# searched by everything before it.
set(KADREL_SIMCONNECT_ASSEMBLY_NAME "Microsoft.FlightSimulator.SimConnect ")
set(KADREL_SIMCONNECT_ASSEMBLY_TOKEN "67c7c14424d61b5b")
# The version Kadrel's manifest names (FSX's first release), installed unless told otherwise.
set(KADREL_SIMCONNECT_ASSEMBLY_VERSION "10.0.60905.0")
set(KADREL_SIMCONNECT_ASSEMBLY_KEY
  "x86_microsoft.flightsimulator.simconnect _${KADREL_SIMCONNECT_ASSEMBLY_TOKEN}")
set(KADREL_SIMCONNECT_ASSEMBLY_REST "none_deadbeef")
set(KADREL_SIMCONNECT_ASSEMBLY_FOLDER
  "${KADREL_SIMCONNECT_ASSEMBLY_KEY}_${KADREL_SIMCONNECT_ASSEMBLY_VERSION}_${KADREL_SIMCONNECT_ASSEMBLY_REST}")

# The store folder and the assembly identity of one version.
function(kadrel_simconnect_assembly version folder_variable identity_variable)
  set(${folder_variable} "${KADREL_SIMCONNECT_ASSEMBLY_KEY}_${version}_${KADREL_SIMCONNECT_ASSEMBLY_REST}"
    PARENT_SCOPE)
  set(${identity_variable}
    "type=\"win32\" name=\"${KADREL_SIMCONNECT_ASSEMBLY_NAME}\" version=\"${version}\" processorArchitecture=\"x86\" publicKeyToken=\"${KADREL_SIMCONNECT_ASSEMBLY_TOKEN}\""
    PARENT_SCOPE)
endfunction()
