// The entry points of libTesmarn.so.
