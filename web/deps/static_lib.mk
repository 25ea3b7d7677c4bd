# One static library from a list of C sources: make -f static_lib.mk SRC=DIR LIST=FILE OUT=LIB OBJ=DIR FLAGS=…
# LIST holds paths relative to SRC, shell globs allowed, one a line; # starts a comment.
SOURCES := $(sort $(foreach p,$(shell sed -e 's/\#.*//' $(LIST)),$(patsubst $(SRC)/%,%,$(wildcard $(SRC)/$(p)))))
OBJECTS := $(addprefix $(OBJ)/,$(SOURCES:.c=.o))

$(OUT): $(OBJECTS)
	@mkdir -p $(dir $@)
	@rm -f $@
	emar rcs $@ $^

$(OBJ)/%.o: $(SRC)/%.c
	@mkdir -p $(dir $@)
	@emcc $(FLAGS) -c $< -o $@
