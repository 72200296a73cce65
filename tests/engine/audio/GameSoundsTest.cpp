// placeholder until the sound set exists
