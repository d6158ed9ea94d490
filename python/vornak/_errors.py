"""The exceptions of the map control."""


class ControlError(Exception):
    """An error the map control raised: its number and its text.

    The numbers are those of the control's object model: 5 key not found, 9 position or index
    out of range, 380 invalid property value, 385 run in progress, 387 run mode set at design
    time, 393 start-up file set at run time, 457 key already used. Number 0 is a failure the
    control reported as a message (a map or configuration that could not be read, a run that
    did not start).
    """

    def __init__(self, number: int, text: str):
        super().__init__(number, text)
        self.number = number
        self.text = text

    def __str__(self) -> str:
        return f"{self.text} (error {self.number})" if self.number else self.text
