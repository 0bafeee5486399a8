# Tests of src/pilotage/: the recording and the remote control's rules are tried
# through the panel's tests (tests/panel) for now.
