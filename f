plug
press dpup
release dpup
press a
release a
