// Placeholder so that the message library exists before any message does.
